/*
 * Shows the all-contents page: one four-column virtual list whose cell texts CellText produces
 * only when the list asks for them. OnInitDialog sets the columns, loads the items, and restores
 * the saved sort column and row from the settings; SaveState writes them back. ShowItem maps the
 * focused row to its item through the number column and opens that item's book through
 * BookOpening. Where the book opens depends on the kind of the item's page value.
 */
#include "navigation/ui/all_cont_page.h"

#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/library_text.h"
#include "app/core/page_index.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/legible_arabic_font.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"

#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// This column holds each row's 1-based item number, which ShowItem reads back to find the item.
constexpr int kNumberColumn = 3;
// Longer cell texts are cut to this many bytes.
constexpr std::size_t kMaxCell = 511;

}  // namespace

CAllCont::CAllCont(const vlm::nav::NavigationOwners& owners)
    : CProppnew(kTemplateId, 0), m_share(owners.share), m_library(owners.library), m_settings(owners.settings),
      m_status(owners.status), m_opening(owners.opening), m_libraryText(owners.libraryText) {
    m_nCaptionNumber = 133;
    auto* layout = new QVBoxLayout(this);
    m_pList = new CListCtrlEx;
    m_pList->setProperty("controlId", 1844);
    m_pPane = vlm::controls::ListPane::holding(this, m_pList, this, nullptr);
    layout->addWidget(m_pPane, 1);
}

void CAllCont::OnInitDialog() {
    CProppnew::OnInitDialog();
    m_pList->m_nOpenCommand = vlm::controls::kCmdOwnerOpen;
    m_pList->m_nColumnCount = 4;
    // When InitColumns fails, the page stays empty and no items are loaded.
    if (!m_pList->InitColumns()) return;
    // The layout is activated first so that the pane's width below reflects the layout.
    if (auto* l = layout()) l->activate();
    // The pane's width, taken as at least 280, less a scroll bar is split into 14 units shared
    // 2:4:6:2. A 300-pixel pane with a 16-pixel scroll bar gives u = 20 and widths 40, 80, 120 and
    // 36.
    const int u = (std::max(m_pPane->width(), 280) - m_pList->verticalScrollBar()->sizeHint().width()) / 14;
    const int captions[4] = {vlm::ui_string::kPage, vlm::ui_string::kContentsTitle, vlm::ui_string::kBooks,
                             vlm::ui_string::kNumber};
    const int widths[4] = {2 * u, 4 * u, 6 * u, std::max(20, 2 * u - 4)};
    for (int c = 0; c < 4; ++c) {
        Acol& col = m_pList->Column(c);
        col.caption = m_share.UiString(captions[c]);
        col.width = widths[c];
        col.kind = vlm::controls::kColText;
    }
    vlm::controls::markPageLabelColumns(m_pList, {0});
    m_pPane->setupHeader(1016);
    for (int k : {0, 3, 4, 5, 6, 7}) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    BuildMnemonics();

    m_items = vlm::nav::loadAllContents(m_library);
    m_nLibraryItems = m_items.m_nLibraryItems;
    m_nPersonalItems = m_items.m_nPersonalItems;
    // With no items the list gets no rows, no saved row is restored, and the startup trace is not
    // written.
    if (m_items.Count() == 0) return;
    const int column = m_settings.allContentsColumn;
    // A saved sort column outside 0 to 3 is ignored.
    if (column >= 0 && column < 4) m_pList->Header()->m_nCurrentColumn = column;
    m_pList->SetItemCountEx(m_items.Count(), [this](int row, int column) { return CellText(row, column); });
    // A saved row beyond the list (another library since) selects nothing.
    const int row = m_settings.allContentsRow;
    if (row >= 0 && row < m_items.Count()) {
        m_pList->Rows().SelectOnly(row);
        m_pList->Rows().SetFocus(row);
        m_pList->EnsureVisible(row);
    }
    m_status.StartupTrace("Allcont line 104, End of OnInitDialog");
}

// A row out of range gives an empty text. Column 3 returns the 1-based number directly, without
// the length cut.
std::string CAllCont::CellText(int row, int column) {
    if (row < 0 || row >= m_items.Count()) return {};
    const int book = m_items.m_aItemBook[static_cast<std::size_t>(row)];
    std::string text;
    switch (column) {
    case 0: m_libraryText.ReadContentItem(text, book, m_items.m_aItems[static_cast<std::size_t>(row)].page); break;
    case 1: text = vlm::nav::allContentsItemText(m_library, m_items, row); break;
    case 2: text = vlm::nav::allContentsBookText(m_library, book, m_share.UiString(vlm::ui_string::kReferenceVolume)); break;
    case 3: return std::to_string(row + 1);
    default: return {};
    }
    if (text.size() > kMaxCell) text.resize(kMaxCell);
    return text;
}

void CAllCont::OnListCommand(QWidget*, int commandId) {
    if (commandId == vlm::controls::kCmdOwnerOpen) ShowItem(0);
}

// Saves the focused selected row, else the first selected one, else 0, so a list with no selection
// saves row 0.
void CAllCont::SaveState() {
    const int row = m_pList->Rows().FocusedSelectedRow();
    m_settings.allContentsRow = row >= 0 ? row : m_pList->Rows().FirstSelected();
    if (m_settings.allContentsRow < 0) m_settings.allContentsRow = 0;
    if (m_pList->Header()) m_settings.allContentsColumn = m_pList->Header()->m_nCurrentColumn;
}

// Without a focused row it reports an internal error and returns 0. A step at an end beeps and
// opens the same row again.
int CAllCont::ShowItem(int mode) {
    int r = m_pList->Rows().FocusedRow();
    if (r < 0) {
        m_share.InternalErrorMess(" allcont ", " (178) ");
        return 0;
    }
    const int total = m_items.Count();
    if (mode == 1) {
        if (r < total - 1) ++r;
        else QApplication::beep();
    } else if (mode == 2) {
        if (r > 0) --r;
        else QApplication::beep();
    }
    m_pList->Rows().SetFocus(r);
    m_pList->EnsureVisible(r);
    m_pList->viewport()->update();
    // A "0" is put in front so that an empty cell parses as 0, which gives index -1 and a return
    // of 0. A cell "12" parses as 012, which is index 11.
    const int i = std::stoi("0" + m_pList->GetItemText(r, kNumberColumn)) - 1;
    if (i < 0 || i >= total) return 0;
    const int book = m_items.m_aItemBook[static_cast<std::size_t>(i)];
    const _Content& item = m_items.m_aItems[static_cast<std::size_t>(i)];
    const vlm::PageValue v = vlm::decodePageValue(item.page);
    const int position = static_cast<int>(item.position);
    // For kinds 1 and 2, the page start comes from the book's page table. It stays 0 when the book
    // can't be read or the page lies beyond the table.
    if (v.kind == 1 || v.kind == 2) {
        // The main view at the start of the item's page, the part's pane at the item.
        CPageA pages(m_library, &m_share);
        int pageStart = 0;
        if (pages.ReadBook(book) == 1 && v.page < static_cast<int>(pages.m_aPages.size()))
            pageStart = static_cast<int>(pages.m_aPages[static_cast<std::size_t>(v.page)].firstChar);
        m_opening.OpenBookAt(book, pageStart, position, v.kind, 1);
    } else if (v.kind == 3) {
        // The fourth kind names no pane: the book opens at its start.
        m_opening.OpenBookAt(book, 0, 0, 0, 1);
    } else {
        // For any other kind, the item's position is the place in the main view and no pane is
        // named.
        m_opening.OpenBookAt(book, position, 0, 0, 1);
    }
    return 1;
}
