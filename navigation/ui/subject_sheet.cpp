/*
 * Builds the Subject sheet dock with its subject and selected-cards pages and wires it into the
 * frame: its dock side, the shown-once setting, status text, frame state, settings saving and
 * sheet messages. The subject page's cards object is registered in the global note sources, so
 * book views file their cards under it; the destructor unregisters it only where it is still the
 * registered one. OK and deactivation of the sheet arrive through the frame's message handler,
 * filtered by the sheet's handle. The cards page's list decides HasSelectedCards and is what
 * NextCard and PreviousCard walk.
 */
#include "navigation/ui/subject_sheet.h"

#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "controls/core/control_services.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/en_tab_ctrl.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/tree_box.h"
#include "frame/core/command_rules.h"
#include "frame/ui/dock_sides.h"
#include "frame/ui/main_frame.h"
#include "notes/core/note_sources.h"
#include "notes/ui/cards_sel_page.h"
#include "notes/ui/subject_page.h"

namespace vlm::nav {

namespace {

constexpr int kSubjectSheetCaption = 23;
// Tab index of the cards page, the second page added.
constexpr int kCardsPage = 1;

}  // namespace

SubjectSheetDock::SubjectSheetDock(CShare& share, SettingsValues& settings, const vlm::nav::SubjectPageMakers& pages,
                                   QWidget* parent)
    : NavigationSheetDock(share, "SubjectSheet", kSubjectSheetCaption, parent), m_settings(settings) {
    m_pSubject = pages.subject();
    // The cards page is made from the subject page, so the subject page must exist first.
    m_pCards = pages.cards(*m_pSubject);
    // The tree is read when the sheet is made, not when it is first shown.
    m_pSubject->ensureInitialised();
    sheet()->AddPage(m_pSubject);
    sheet()->AddPage(m_pCards);
    m_pCards->ensureInitialised();
    // Any handler already set is kept and runs first, then the cards page appends the new card;
    // assigning without capturing it would drop the earlier handler.
    m_pSubject->cards().m_onCardAdded = [this, previous = m_pSubject->cards().m_onCardAdded](int node) {
        if (previous) previous(node);
        m_pCards->AddLastCard();
    };
    FinishSheet();
    connect(sheet()->tabControl(), &QTabBar::currentChanged, this, [this](int index) {
        if (index == kCardsPage) m_pCards->OnSetActive();
    });
}

SubjectSheetDock::~SubjectSheetDock() {
    // The book views no longer file cards in a tree that goes.
    vlm::notes::NoteSources& sources = vlm::notes::noteSources();
    // Each pointer is cleared only when it still points at this dock's cards, so a source
    // registered by something else is left alone.
    if (sources.subject == &m_pSubject->cards()) sources.subject = nullptr;
    if (sources.selectedCards == &m_pSubject->cards()) sources.selectedCards = nullptr;
}

void SubjectSheetDock::OnSheetOk(int page) {
    hide();
    // Leaving the sheet chooses and marks the cards again, so the place opens with its card marked.
    OnSheetDeactivated();
    // Page 0 is the subject page; the page's own OK runs after the cards have been re-marked.
    if (page == 0) m_pSubject->OnOK();
    else if (page == kCardsPage) m_pCards->OnOK();
}

void SubjectSheetDock::OnSheetDeactivated() {
    // While a list fill is under way this does nothing. It sets the same flag around its own
    // re-marking, so a deactivation raised during that refill returns at once.
    if (vlm::controls::g_bFillingList) return;
    // The first deactivation after a card is added only clears the flag and re-marks nothing.
    if (m_pSubject->m_bCardBeingAdded) {
        m_pSubject->m_bCardBeingAdded = 0;
        return;
    }
    controls::ListRows& rows = m_pCards->list()->Rows();
    // The focused row is taken before re-marking and restored afterwards as the only selection,
    // provided it is still a valid row.
    const int focused = rows.FocusedRow();
    vlm::controls::g_bFillingList = 1;
    vlm::controls::remarkCards(false);
    if (rows.Valid(focused)) {
        rows.SelectOnly(focused);
        rows.SetFocus(focused);
    }
    vlm::controls::g_bFillingList = 0;
}

void SubjectSheetDock::OnSavingSettings(bool saveFiles) {
    // The sort column is always kept; the subject files are written only when saveFiles is set.
    m_settings.selectedCardsColumn = m_pCards->SortColumn();
    if (saveFiles) m_pSubject->SaveSubjects();
}

void SubjectSheetDock::SelectAndListCards(int hide) {
    // The scope comes from the settings. The cards page is initialised before FillList so the list
    // exists even if the page was never shown.
    const vlm::notes::CardScope scope{m_settings.subjectCardScope, m_settings.subjectCardsWithChildren};
    m_pSubject->cards().SelectCards(scope);
    m_pCards->ensureInitialised();
    m_pCards->FillList(hide);
}

// True when the cards list has at least one row.
bool SubjectSheetDock::HasSelectedCards() const { return m_pCards->list()->GetItemCount() > 0; }

void SubjectSheetDock::NextCard() { m_pCards->NextCard(); }

void SubjectSheetDock::PreviousCard() { m_pCards->PreviousCard(); }

// A reference into the subject tree, valid while this dock and its subject page exist.
const std::vector<_Memhold>& SubjectSheetDock::SubjectNodes() const { return m_pSubject->tree()->Tree().nodes(); }

bool buildSubjectSheet(CMainFrame& frame, CShare& share, SettingsValues& settings,
                       const vlm::nav::SubjectPageMakers& pages) {
    // The dock is parented to the frame, placed on the sheets' side, then hidden until its command
    // shows it.
    auto* dock = new SubjectSheetDock(share, settings, pages, &frame);
    frame.addDockWidget(vlm::frame::sheetsReadingSide(share), dock);
    dock->hide();
    // Once the subject sheet has been seen, a first card needs no hint.
    QObject::connect(dock, &QDockWidget::visibilityChanged, dock, [&settings](bool visible) {
        // The flag is only ever set here, never cleared.
        if (visible) settings.subjectSheetShown = 1;
    });
    frame.AttachSubjectSheet(dock, dock->sheet(), dock);
    dock->subjectPage()->m_showSubject = [&frame](const std::string& text) { frame.SetStatusPaneText(2, text); };
    // The frame's state reads the dock's cards list each time it is gathered.
    frame.AddStatePart([dock](vlm::frame::FrameState& s) { s.selectedCards = dock->HasSelectedCards(); });
    // Cards saved from a book window go under the current subject.
    vlm::notes::noteSources().subject = &dock->subjectPage()->cards();
    vlm::notes::noteSources().selectedCards = &dock->subjectPage()->cards();
    // The book windows reopened at start mark the chosen cards from their
    // first showing, as they mark hits and comments.
    if (!dock->subjectPage()->tree()->Tree().nodes().empty()) dock->SelectAndListCards(1);
    // Whether the subject files are written follows the frame's SavesSettings at the moment of
    // saving.
    QObject::connect(&frame, &CMainFrame::SavingSettings, dock, [&frame, dock] { dock->OnSavingSettings(frame.SavesSettings()); });
    const auto handle = dock->sheet()->handle();
    // Events from other sheets, and events other than OK and deactivation, answer nullopt so other
    // handlers can take them; handled events answer 1.
    frame.messages().addHandler([dock, handle](auto event, auto sheet, int page) -> std::optional<long long> {
        if (sheet != handle) return std::nullopt;
        if (event == vlm::controls::SheetEvent::Ok) {
            dock->OnSheetOk(page);
            return 1;
        }
        if (event == vlm::controls::SheetEvent::Deactivated) {
            dock->OnSheetDeactivated();
            return 1;
        }
        return std::nullopt;
    });
    // The builder always answers true.
    return true;
}

}  // namespace vlm::nav
