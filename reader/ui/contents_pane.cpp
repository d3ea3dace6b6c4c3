/*
 * Fills a two-column list with the book's contents and keeps it in step with the text. FillList
 * reads the entries and keeps three row-parallel vectors: the items, each row's main-text
 * position, and each row's part. Choosing a row emits openPosition for the main text, and for
 * commentary or footnote entries also for that part. SyncSelection goes the other way and selects
 * the entry that holds the main text's caret. The busy flag keeps those two paths from setting
 * each other off.
 */
#include "reader/ui/contents_pane.h"

#include "app/core/library_data.h"
#include "app/core/library_text.h"
#include "app/core/page_index.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/legible_arabic_font.h"
#include "reader/core/contents_sync.h"

#include <QMetaMethod>
#include <QResizeEvent>

CContents::CContents(const vlm::reader::BookWindowServices& services, int book, QWidget* parent, const CPageA* pages)
    : QWidget(parent),
      m_share(services.share),
      m_library(services.library),
      m_libraryText(services.libraryText),
      m_settings(services.settings),
      m_nBook(book) {
    setProperty("helpId", kTemplateId);
    m_pList = new CListCtrlEx(this);
    m_pList->setOwner(this);
    // Tab moves between the book window's panes.
    m_pList->m_tabToOwner = [this](bool forwards) { return OnTab(forwards); };
    connect(m_pList, &CListCtrlEx::rowChanged, this, [this] {
        // The user chose another entry; the row the text already follows moves nothing.
        const int row = m_pList->Rows().FocusedSelectedRow();
        if (row < 0 || row == m_nRow) return;
        m_nRow = row;
        OnRowSelected(row);
    });
    // Without a parent the list starts 240 wide. Column 0 gets a quarter and column 1 the rest
    // less 4, so w = 240 gives 60 and 176.
    const int w = parent ? parent->width() / 3 : 240;
    m_pList->setGeometry(0, 0, std::max(40, w - 4), parent ? parent->height() : 300);
    m_pList->m_nColumnCount = 2;
    m_pList->m_nOpenCommand = vlm::controls::kCmdOwnerOpen;
    m_pList->m_nSecondParentCommand = kBookInfoCommand;
    for (int flag : {3, 4, 5, 6, 7, 8, 10, 17, 20, 21}) m_pList->m_aMenuFlags[static_cast<std::size_t>(flag)] = 1;
    m_pList->InitColumns();
    m_pList->Header()->m_nCurrentColumn = 1;
    m_pList->Header()->m_bSortEnable = 0;  // the contents keep the book's order
    m_pList->Column(0).width = w / 4;
    m_pList->Column(1).width = w - w / 4 - 4;
    m_pList->Column(0).caption = m_share.UiString(vlm::ui_string::kPage);
    m_pList->Column(1).caption = m_share.UiString(vlm::ui_string::kContentsTitle);
    // A page label can be one letter (page پ, page ب).
    vlm::controls::markPageLabelColumns(m_pList, {0});
    m_pList->SetupList(kHeaderId, 0);
    // The index read here lasts only through the constructor. Lines below copy the pages and
    // lengths the pane needs, so no pointer to either index is kept.
    std::unique_ptr<CPageA> own;
    if (!pages) {
        own = std::make_unique<CPageA>(m_library, &m_share);
        own->ReadBook(book);
        pages = own.get();
    }
    m_aPages = pages->m_aPages;
    m_nPart0Length = pages->m_nPart0Length;
    m_nPart1Length = pages->m_nPart1Length;
    m_nPart2Length = pages->m_nPart2Length;
    FillList();
    // Cleared last, because every handler returns early until here. The first fill therefore emits
    // no openPosition.
    m_bBusy = false;
}

CContents::~CContents() = default;

// The row index is the entry index in m_aItems, m_aPositions and m_aParts. With a notice or a
// failed read, m_aPositions stays empty, so stepping, syncing and choosing rows do nothing.
int CContents::FillList() {
    m_aItems.clear();
    m_aPositions.clear();
    m_aParts.clear();
    const _BooksInf* record = m_library.BooksInfOf(m_nBook);
    const int count = record ? record->contentsCount : 0;
    const bool show = m_settings.showContents != 0;
    m_pList->hide();
    m_pList->DeleteAllItems();
    // A single notice row in the title column tells whether the book has no contents or the option
    // hides them.
    if (count == 0 || !show) {
        const int row = m_pList->InsertItem(-1, {});
        m_pList->SetItemText(
            row, 1, m_share.UiString(count == 0 ? vlm::ui_string::kNoContents : vlm::ui_string::kContentsHidden));
    } else if (vlm::reader::readContents(m_library, m_nBook, m_aItems)) {
        const int mainLength = m_nPart0Length;
        for (const vlm::reader::ContentItem& item : m_aItems) {
            std::string label;
            m_libraryText.ReadContentItem(label, m_nBook, item.record.page);
            const int row = m_pList->InsertItem(-1, label);
            m_pList->SetItemText(row, 1, item.title);
            // Positions are worked out against the page index copied at construction, with the
            // main text's length as the bound.
            m_aPositions.push_back(vlm::reader::entryMainPosition(item.record, m_aPages, mainLength));
            m_aParts.push_back(vlm::decodePageValue(item.record.page).kind);
        }
    }
    m_pList->Rows().ClearSelection();
    m_nRow = -1;
    // Row 0 is selected and focused even when it is the notice row, so m_nRow is 0 whenever the
    // list has any row.
    if (m_pList->GetItemCount() > 0) {
        m_pList->Rows().SelectOnly(0);
        m_pList->Rows().SetFocus(0);
        m_nRow = 0;
    }
    m_pList->show();
    m_pList->FitColumns(1);
    // Selecting row 0 moves the text unless the pane is still being made.
    OnRowSelected(0);
    return 1;
}

// Moves the selection by delta and never past the ends. On row 0 with delta -1, clamp gives 0,
// which equals the current row, so nothing happens. With no selection (-1) and delta +1, row 0 is
// chosen.
void CContents::StepSelection(int delta) {
    if (m_bBusy || !ShowsEntries()) return;
    const int last = static_cast<int>(m_aPositions.size()) - 1;
    const int current = m_pList->Rows().FirstSelected();
    const int row = std::clamp(current + delta, 0, last);
    if (row == current) return;
    m_pList->Rows().SelectOnly(row);
    m_pList->Rows().SetFocus(row);
    m_pList->TakeRowAsReported();
    m_nRow = row;
    m_pList->EnsureVisible(row);
    m_pList->viewport()->update();
    OnRowSelected(row);
}

void CContents::OnRowSelected(int row) {
    // Rows beyond m_aItems are ignored, so a notice row, or a row the list reports past the
    // entries, emits nothing.
    if (m_bBusy || m_settings.showContents == 0 || !ShowsEntries()) return;
    if (row < 0 || row >= static_cast<int>(m_aItems.size())) return;
    // While this is set, SyncSelection and StepSelection return at once. A caret report caused by
    // these signals therefore cannot pick another row.
    m_bBusy = true;
    const _Content& entry = m_aItems[static_cast<std::size_t>(row)].record;
    emit openPosition(0, m_aPositions[static_cast<std::size_t>(row)]);
    // The fourth kind has no pane of its own: the main text alone moves.
    const vlm::PageValue v = vlm::decodePageValue(entry.page);
    // Part 1 or 2 is also opened at the entry's own position, capped at that part's last index.
    // With length 500 and position 700 the cap gives 499; with length 0 it gives 0.
    if (v.kind == 1 || v.kind == 2) {
        const int length = v.kind == 1 ? m_nPart1Length : m_nPart2Length;
        emit openPosition(v.kind, static_cast<int>(std::min<std::uint32_t>(entry.position, std::max(0, length - 1))));
    }
    m_bBusy = false;
}

void CContents::SyncSelection(int position) {
    if (m_bBusy || !ShowsEntries()) return;
    m_bBusy = true;
    // contentsSyncRow weighs the rows against the caret position in part 0, given the current
    // selection. A negative answer leaves the selection as it is.
    const int row = vlm::reader::contentsSyncRow(m_aPositions, m_aParts, 0, position, m_pList->Rows().FirstSelected());
    if (row >= 0) {
        m_pList->Rows().SelectOnly(row);
        m_pList->Rows().SetFocus(row);
        m_pList->TakeRowAsReported();
        m_nRow = row;
        m_pList->EnsureVisible(row);
        m_pList->viewport()->update();
    }
    m_bBusy = false;
}

bool CContents::OnTab(bool forwards) {
    // With no slot connected it answers false, and the list handles Tab itself.
    if (!isSignalConnected(QMetaMethod::fromSignal(&CContents::tabPressed))) return false;
    emit tabPressed(forwards);
    return true;
}

void CContents::OnListCommand(QWidget*, int commandId) {
    if (commandId == vlm::controls::kCmdOwnerOpen) emit widenRequested();
    else if (commandId == kBookInfoCommand) emit bookInformationRequested(m_nBook);
}

// The header takes one row height plus 4 at the top and the list fills the rest. At width 400,
// column 0 is 100 and column 1 is 296.
void CContents::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int cx = event->size().width(), cy = event->size().height();
    // A zero width, or a list without a header, leaves the layout as it was.
    if (cx == 0 || !m_pList->Header()) return;
    const int h = m_pList->RowHeight() + 4;
    const int q = cx / 4;
    m_pList->Header()->setGeometry(0, 0, cx - 1, h);
    m_pList->Column(0).width = q;
    m_pList->Column(1).width = cx - q - 4;
    vlm::controls::recomputeEdges(m_pList->Columns(), 0);
    m_pList->setGeometry(0, h, cx, std::max(0, cy - h));
    m_pList->FitColumns(1);
    m_pList->viewport()->update();
}
