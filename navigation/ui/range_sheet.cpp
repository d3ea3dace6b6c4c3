/*
 * Builds the Range sheet over the frame's saved search range and turns its pages into the frame's
 * search range. The constructor seeds the books page from the saved books and the sort column,
 * makes the books and summary pages through the given makers and the beliefs and cards pages
 * itself, and hands the summary page the other three. InitialisePages must run before ApplyToFrame
 * reads the summary's selection. runRangeSheet shows the sheet modally and applies it only on OK,
 * while buildInitialRange applies it at once without ever showing it.
 */
#include "navigation/ui/range_sheet.h"

#include "app/core/library_data.h"
#include "app/core/message_numbers.h"
#include "app/core/program_lists.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/user_files.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/en_tab_ctrl.h"
#include "controls/ui/image_button_with_style.h"
#include "frame/core/book_sheet_settings.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/aq_range_page.h"
#include "navigation/ui/beliefs_tree_loading.h"
#include "navigation/ui/card_range_page.h"
#include "search/ui/group_dialog.h"
#include "search/ui/range_books_page.h"
#include "search/ui/range_summary_page.h"

#include <new>

namespace vlm::nav {

namespace {

// Tab index of the summary page: pages are added as books, beliefs, cards, summary, so the summary
// is tab 3.
constexpr int kSummaryPage = 3;

}  // namespace

RangeSheet::RangeSheet(CMainFrame& frame, bool initialRange, const vlm::nav::NavigationOwners& owners,
                       const vlm::nav::RangePageMakers& pages)
    : m_frame(frame) {
    const auto& saved = frame.m_searchRange;
    // The books page starts from the saved book rows and the saved sort column; selectAll is set
    // only for the initial range, so at frame creation every listed book is chosen.
    CRange1::Seed seed;
    seed.sortColumn = static_cast<std::uint32_t>(owners.settings.rangeBooksColumn);
    seed.rows = saved.g_aRangeBooks;
    seed.selectAll = initialRange;
    m_pSheet = std::make_unique<CAllControlsSheet>("", false, &frame, 0);
    m_pSheet->setObjectName("RangeSheet");
    m_pSheet->m_nCaptionNumber = 26;
    m_pSheet->m_nOkCaptionNumber = vlm::ui_string::kOk;
    // The named ranges are the saved others less the card ranges, which come
    // back as named entries (the card page starts without a selection).
    m_pSummary = pages.summary(saved.g_aRangeOthers, frame.m_nSearchRangeCount());
    m_pBooks = pages.books(seed);
    // The chooser captures this and references into the owners, so all of them must outlive the
    // books page's use of it. The dialog is given the addresses of the group lists, not copies,
    // and the chooser answers true only when the dialog is accepted.
    m_pBooks->m_chooseGroups = [&library = owners.library, &settings = owners.settings, &lists = owners.lists, this] {
        vlm::search::GroupChoice choice;
        choice.names = &library.g_aGroupNames;
        choice.bookGroups = &vlm::frame::BookGroupChoice(settings).bytes;
        choice.rangeGroups = &lists.g_abRangeGroups;
        choice.eachVolume = &vlm::frame::EachVolume(settings);
        CGroup dialog(choice, m_pSheet.get());
        dialog.m_bBookMode = 0;
        return dialog.exec() == QDialog::Accepted;
    };
    m_pBeliefs = new CAqRange(owners.share, owners.library, owners.userFiles.files,
                              [&share = owners.share, &libraryText = owners.libraryText](CTreeBox& tree) {
        return vlm::nav::LoadBeliefsTree(share, libraryText, tree, vlm::nav::kBeliefsRangeTreeState, true);
    });
    m_pCards = new CCardRang(owners.share, owners.library, owners.settings,
                             frame.SubjectLink() ? &frame.SubjectLink()->SubjectNodes() : nullptr);
    // The summary is told of the other three pages before any page is added, so it can read them
    // once the sheet runs.
    m_pSummary->SetPages(m_pBooks, m_pBeliefs, m_pCards);
    m_pSheet->AddPage(m_pBooks);
    m_pSheet->AddPage(m_pBeliefs);
    m_pSheet->AddPage(m_pCards);
    m_pSheet->AddPage(m_pSummary);
    // Apply is hidden because the range reaches the frame only through ApplyToFrame after OK.
    if (auto* apply = m_pSheet->button(CAllControlsSheet::IdApply)) apply->hide();
    // Each time the summary tab becomes current it is refreshed, so it shows what was changed on
    // the other pages. The connection's context is the summary page, so it ends with that page.
    QObject::connect(m_pSheet->tabControl(), &QTabBar::currentChanged, m_pSummary, [this](int index) {
        if (index == kSummaryPage) m_pSummary->OnSetActive();
    });
    m_pSheet->resize(720, 520);
}

RangeSheet::~RangeSheet() {
    // State is saved only when the beliefs tree was actually made; a sheet whose beliefs page
    // never built its tree has nothing to save.
    if (m_pBeliefs->tree()) m_pBeliefs->SaveState();
}

void RangeSheet::InitialisePages() {
    // The sheet first, then every page, so the pages' lists are filled even when the sheet is
    // never shown, which buildInitialRange relies on.
    m_pSheet->ensureInitialised();
    for (int i = 0; i < m_pSheet->pageCount(); ++i) m_pSheet->page(i)->ensureInitialised();
}

void RangeSheet::ApplyToFrame() {
    // The range is refreshed before its selection is read; the sort column comes from the books
    // page, not the saved settings.
    m_pSummary->RefreshRange();
    m_frame.SetSearchRange(m_pSummary->Selection(), static_cast<std::uint32_t>(m_pBooks->m_nSortColumn));
}

void runRangeSheet(CMainFrame& frame, const vlm::nav::NavigationOwners& owners,
                   const vlm::nav::RangePageMakers& pages) {
    std::unique_ptr<RangeSheet> sheet;
    // Only allocation failure while building is caught: the user gets a message and the frame's
    // range is left unchanged.
    try {
        sheet = std::make_unique<RangeSheet>(frame, false, owners, pages);
        sheet->InitialisePages();
    } catch (const std::bad_alloc&) {
        owners.share.MessBox(vlm::message::kErrorOccurred, {});
        return;
    }
    // The frame knows the running sheet only during the modal run and is cleared afterwards,
    // whether or not OK was pressed.
    frame.SetRunningRangeSheet(sheet->sheet());
    if (sheet->sheet()->exec() == QDialog::Accepted) sheet->ApplyToFrame();
    frame.SetRunningRangeSheet(nullptr);
}

void buildInitialRange(CMainFrame& frame, const vlm::nav::NavigationOwners& owners,
                       const vlm::nav::RangePageMakers& pages) {
    // The sheet is built with every book chosen, never shown, and destroyed at the end of the
    // function.
    RangeSheet sheet(frame, true, owners, pages);
    sheet.InitialisePages();
    sheet.ApplyToFrame();
}

}  // namespace vlm::nav
