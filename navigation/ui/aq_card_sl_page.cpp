/*
 * Builds the beliefs cards page: a four-column card list above a row with export, print and scope
 * buttons and a count label. Fill takes the cards from CollectBeliefCards over the tree access's
 * scope nodes, under a wait cursor, with a percentage in the status pane and a stop check on key
 * presses or the shared stop flag. OnSetActive, which also runs on every show, refills only when
 * the tree marks the cards outdated. OnScope refills when the chosen scope differs from the
 * settings. OK parses the focused row's key into a book and start and opens it there; NextCard and
 * PreviousCard move the focus first and then open.
 */
#include "navigation/ui/aq_card_sl_page.h"

#include "app/core/book_opening.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/page_export.h"
#include "notes/core/card_key.h"
#include "platform/long_operation.h"
#include "text/ui/middle_shortening.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace vlm::nav;
using namespace vlm::controls;

namespace vlm::nav {

// Replaces the first "%d" with first and the next with second, stopping when none is left. A text
// with one "%d" never uses second, and any third "%d" stays as it is. For example, ("%d of %d", 3,
// 10) gives "3 of 10".
std::string FillNumbers(const std::string& text, int first, int second) {
    std::string out = text;
    for (const int n : {first, second}) {
        const auto at = out.find("%d");
        if (at == std::string::npos) break;
        out.replace(at, 2, std::to_string(n));
    }
    return out;
}

}  // namespace vlm::nav

CAqCardSl::CAqCardSl(CShare& share, vlm::SettingsValues& settings, vlm::BookOpening& opening, BeliefsTreeAccess& tree)
    : CProppnew(kTemplateId, 0), m_share(share), m_settings(settings), m_tree(tree) {
    m_nCaptionNumber = 93;
    // Captures opening by reference, so the opening object must outlive the page; position is
    // passed as both the start and the end of the place to open.
    m_openSource = [&opening](int book, int position) { opening.OpenBookAt(book, position, position, 0, 1); };
    auto* layout = new QVBoxLayout(this);
    m_pList = new CListCtrlEx;
    m_pPane = ListPane::holding(this, m_pList, this, nullptr);
    layout->addWidget(m_pPane, 1);
    auto* buttons = new QHBoxLayout;
    m_pExport = new CImageButtonWithStyle(this, kCmdExport);
    m_pPrint = new CImageButtonWithStyle(this, kCmdPrint);
    m_pCount = new CustomStatic(this, 1764);
    m_pCount->setProperty(vlm::text::kShortenInMiddleProperty, true);  // the number stays in sight
    m_pScope = new CImageButtonWithStyle(this, kCmdScope);
    for (QWidget* button : {static_cast<QWidget*>(m_pExport), static_cast<QWidget*>(m_pPrint), static_cast<QWidget*>(m_pScope)})
        button->setMinimumSize(90, 26);
    buttons->addWidget(m_pExport);
    buttons->addWidget(m_pPrint);
    buttons->addWidget(m_pCount, 1);
    buttons->addWidget(m_pScope);
    layout->addLayout(buttons);
    connect(m_pExport, &QPushButton::clicked, this, &CAqCardSl::OnExport);
    connect(m_pPrint, &QPushButton::clicked, this, &CAqCardSl::OnPrint);
    connect(m_pScope, &QPushButton::clicked, this, &CAqCardSl::OnScope);
}

void CAqCardSl::OnInitDialog() {
    CProppnew::OnInitDialog();
    if (auto* l = layout()) l->activate();
    m_pList->m_nColumnCount = 4;
    m_pList->m_nFirstColumn = kTextColumn;
    m_pList->InitColumns();
    // Widths are in fourteenths of the pane width, taken as at least 280: at 280, u is 20, the
    // text column gets 180 and the subject path 280 - 180 - 4 = 96. The number and key columns get
    // zero width.
    const int width = std::max(m_pPane->width(), 280);
    const int u = width / 14;
    static constexpr int kCaptions[4] = {vlm::ui_string::kCardNumber, vlm::ui_string::kKey, vlm::ui_string::kText,
                                         vlm::ui_string::kSubject};
    const int widths[4] = {0, 0, 9 * u, width - 9 * u - 4};
    for (int c = 0; c < 4; ++c) {
        Acol& col = m_pList->Column(c);
        col.caption = m_share.UiString(kCaptions[c]);
        col.width = widths[c];
        // Columns before kTextColumn (number and key) are data columns; text and path are text
        // columns.
        col.kind = c < kTextColumn ? kColData5 : kColText;
    }
    m_pList->m_nOpenCommand = vlm::controls::kCmdOwnerOpen;
    m_pPane->setupHeader(1854);
    // Both the sort column and the current column start from the saved beliefsCardsColumn, which
    // Fill then sorts by.
    m_pList->Header()->m_nSortColumn = m_settings.beliefsCardsColumn;
    m_pList->Header()->m_nCurrentColumn = m_settings.beliefsCardsColumn;
    for (int k : {2, 6, 7, 8, 10}) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    m_pScope->SetText(m_share.UiString(vlm::ui_string::kScope));
    m_pExport->SetText(m_share.UiString(vlm::ui_string::kExport));
    m_pPrint->SetText(m_share.UiString(vlm::ui_string::kPrint));
    m_pCount->SetText({});
    Fill();
    BuildMnemonics();
}

std::string CAqCardSl::SubjectPath(int node) const { return vlm::nav::SubjectPath(m_tree.Nodes(), node); }

void CAqCardSl::Fill() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The shared stop flag is cleared first, so a stop left over from earlier work does not end
    // this fill at once.
    m_share.StopFlag = 0;
    m_pList->hide();
    m_pList->DeleteAllItems();
    const int m = static_cast<int>(m_tree.ScopeNodes().size());
    const std::string progressText = m_share.UiString(vlm::ui_string::kFillingCardsOfSubjects);
    setStatusPane1(FillNumbers(progressText, 0, m));
    // Pending key presses are dropped, so a key pressed before the fill is not read by the stop
    // check as a request to stop.
    vlm::longop::clearKeyPresses();
    const auto stop = [this] {
        return vlm::longop::peekAndCheckStop([this] { return m_share.AskStop(); }) || m_share.StopFlag != 0;
    };
    // shown holds the last percentage written, so the status pane changes only when the
    // whole-number percent rises (2 of 3 gives 66); a total of 0 counts as 100.
    int shown = -1;
    const auto progress = [&](int done, int total) {
        const int percent = total > 0 ? done * 100 / total : 100;
        if (percent <= shown) return;
        shown = percent;
        setStatusPane1(" " + FillNumbers(progressText, done, total) + " " + std::to_string(percent) + "%");
    };
    for (const BeliefCard& card : CollectBeliefCards(m_tree, stop, progress)) {
        // The row InsertItem returns is the one the key, text and path columns are written into.
        const int r = m_pList->InsertItem(-1, card.number);
        m_pList->SetItemText(r, kKeyColumn, card.key);
        m_pList->SetItemText(r, kTextColumn, card.text);
        m_pList->SetItemText(r, kPathColumn, card.path);
    }
    const int sortColumn = m_pList->Header() ? m_pList->Header()->m_nSortColumn : 0;
    // Sorting runs only for a non-zero sort column; column 0 leaves the order the cards were
    // collected in.
    if (sortColumn != 0) m_pList->SortByColumn(sortColumn);
    setStatusPane1({});
    m_pList->show();
    // The first card is selected and focused, so OK and the next/previous steps have a row to
    // start from; an empty list is left without a focus.
    if (m_pList->GetItemCount() > 0) {
        m_pList->Rows().SelectOnly(0);
        m_pList->Rows().SetFocus(0);
    }
    m_pList->viewport()->update();
    ShowCount();
    QApplication::restoreOverrideCursor();
}

void CAqCardSl::ShowCount() {
    m_pCount->SetText(m_share.UiString(vlm::ui_string::kCount) + " " + std::to_string(m_pList->GetItemCount()));
}

int CAqCardSl::SortColumn() const { return m_pList->Header() ? m_pList->Header()->m_nSortColumn : 0; }

void CAqCardSl::OpenSource(int book, int position) {
    if (m_openSource) m_openSource(book, position);
}

void CAqCardSl::OnOK() {
    const int f = m_pList->Rows().FocusedRow();
    if (f < 0) return;
    // A key column that does not parse as a card key opens nothing.
    const auto key = vlm::notes::parseCardKey(m_pList->GetItemText(f, kKeyColumn));
    if (key) OpenSource(key->book, key->start);
}

void CAqCardSl::NextCard() {
    const int f = m_pList->Rows().FocusedRow(), c = m_pList->GetItemCount();
    // With no focus, f is -1, so a non-empty list steps to row 0; on the last row, or in an empty
    // list (c 0, f -1), it beeps and stays.
    if (c == f + 1) {
        QApplication::beep();
        return;
    }
    m_pList->Rows().SelectOnly(f + 1);
    m_pList->Rows().SetFocus(f + 1);
    m_pList->EnsureVisible(f + 1);
    m_pList->viewport()->update();
    OnOK();
}

void CAqCardSl::PreviousCard() {
    const int f = m_pList->Rows().FocusedRow();
    // A focus of -1 or 0 has no previous row, so the step only beeps.
    if (f <= 0) {
        QApplication::beep();
        return;
    }
    m_pList->Rows().SelectOnly(f - 1);
    m_pList->Rows().SetFocus(f - 1);
    m_pList->EnsureVisible(f - 1);
    m_pList->viewport()->update();
    OnOK();
}

void CAqCardSl::OnSetActive() {
    // Does nothing while the sheet's window is hidden or the cards are current; the outdated mark
    // is cleared only after the refill has run.
    if (!window()->isVisible() || !m_tree.CardsOutdated()) return;
    m_tree.CollectScope();
    Fill();
    m_tree.SetCardsOutdated(false);
}

void CAqCardSl::showEvent(QShowEvent* event) {
    CProppnew::showEvent(event);
    OnSetActive();
}

void CAqCardSl::OnScope() {
    if (!m_chooseScope) return;
    TreeScope scope{m_settings.beliefsScope, m_settings.beliefsWithChildren};
    // g_bFillingList is 1 while the scope dialog is open and then gets back its earlier value, not
    // 0, so an outer setting survives.
    const int saved = g_bFillingList;
    g_bFillingList = 1;
    const bool ok = m_chooseScope(scope);
    g_bFillingList = saved;
    // Cancel, or a scope equal to the saved mode and child setting, keeps the list as it is
    // without collecting the scope again.
    if (!ok || (scope.mode == m_settings.beliefsScope && scope.withChild == m_settings.beliefsWithChildren))
        return;
    m_settings.beliefsScope = scope.mode;
    m_settings.beliefsWithChildren = scope.withChild;
    m_tree.CollectScope();
    Fill();
}

void CAqCardSl::OnExport() {
    if (m_pList->Rows().SelectedCount() == 0) return;
    // Export needs a selection; with none, m_nExportResult keeps its earlier value, whereas print
    // resets it to 2 first.
    m_nExportResult = RunPageExport({this, m_pList, {}, true});
}

void CAqCardSl::OnPrint() {
    m_nExportResult = 2;
    if (m_pList->Rows().SelectedCount() == 0) return;
    m_nExportResult = RunPagePrint({this, m_pList, {}, true});
}

void CAqCardSl::OnListCommand(QWidget*, int commandId) {
    if (commandId == kCmdOwnerOpen) OnOK();
    else if (commandId == kCmdBeforeDelete) m_pList->hide();
    else if (commandId == kCmdAfterDelete) {
        m_pList->show();
        ShowCount();
    }
}
