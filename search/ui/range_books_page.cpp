/*
 * Lists the library's books on a property page so the search range can be chosen, with tick
 * columns for commentary and footnotes. FillList builds one row per book whose table entry 5 is
 * not "0". The seed's selectAll or ApplySelection then restores a choice, and CollectSelection
 * turns the list selection back into m_selection, which ChosenBooks and RemoveEntry read. Row
 * numbers in m_selection are positions in the list as sorted by m_nSortColumn, so that column is
 * stored and reapplied with them. The group button adds the books of the ticked range groups, and
 * the count label follows mouse and key releases.
 */
#include "search/ui/range_books_page.h"

#include "app/core/ui_string_numbers.h"
#include "app/core/library_data.h"
#include "app/core/program_lists.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/simpview.h"
#include "platform/checked_format.h"
#include "platform/long_operation.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kColumns = 6;
constexpr int kCommentaryColumn = 0, kFootnotesColumn = 1;

// " %s %d%%" with UI string 431 formatted with the done and total counts.
std::string percentText(const CShare& share, int done, int total, int percent) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d%%", percent);
    return " " +
           vlm::formatChecked(share.UiString(vlm::ui_string::kBookOfBooks),
                              {static_cast<long long>(done), static_cast<long long>(total)}) +
           " " + buf;
}

}  // namespace

CRange1::CRange1(vlm::search::RangePageOwners owners, Seed seed)
    : CProppnew(kTemplateId, 0), m_owners(std::move(owners)), m_seed(std::move(seed)) {
    m_nCaptionNumber = 149;
    auto* layout = new QVBoxLayout(this);
    m_pHint = new CSimpview(this);
    m_pHint->setProperty("controlId", 1820);
    m_pHint->setFixedHeight(vlm::controls::textStyleLineHeight(22) * 2 + 12);
    layout->addWidget(m_pHint);
    m_pList = new CListCtrlEx;
    m_pPane = vlm::controls::ListPane::holding(this, m_pList, this, this);
    layout->addWidget(m_pPane, 1);
    auto* row = new QHBoxLayout;
    m_pCount = new CustomStatic(this, 5004);
    m_pCount->setMinimumHeight(vlm::controls::textStyleLineHeight(22) + 6);
    m_pGroupButton = new CImageButtonWithStyle(this, kCmdGroupSelect);
    m_pGroupButton->setMinimumSize(110, 28);
    row->addWidget(m_pCount, 1);
    row->addWidget(m_pGroupButton);
    layout->addLayout(row);
    connect(m_pGroupButton, &QPushButton::clicked, this, &CRange1::OnGroupSelect);
    // A stored sort column outside the six columns falls back to the book number column.
    m_nSortColumn = static_cast<int>(m_seed.sortColumn < kColumns ? m_seed.sortColumn : kBookColumn);
    // The seed's rows are taken as they are; they are checked against the list only in
    // ApplySelection.
    m_selection = m_seed.rows;
    m_nSelected = static_cast<int>(m_selection.size());
}

void CRange1::OnInitDialog() {
    CProppnew::OnInitDialog();
    m_pGroupButton->SetText(m_owners.share.UiString(vlm::ui_string::kRangeGroups));
    m_pList->m_nColumnCount = kColumns;
    m_pList->m_nFirstColumn = 0;
    // Without columns the page stays empty, and the hint and mnemonics are not set up either.
    if (!m_pList->InitColumns()) return;
    if (auto* l = layout()) l->activate();
    // Widths are in fourteenths of the page width, which is at least 280. The first three columns
    // get one unit each, and author and title get five each. The number column takes the rest
    // after the vertical scroll bar and 4 pixels, never less than 20: with 700 pixels and a
    // 16-pixel scroll bar the widths are 50, 50, 50, 250, 250 and 30.
    const int width = std::max(m_pPane->width(), 280);
    const int w = width / 14;
    const int scroll = m_pList->verticalScrollBar()->sizeHint().width();
    static constexpr int kCaptions[kColumns] = {vlm::ui_string::kCommentary, vlm::ui_string::kFootnotes,
                                                vlm::ui_string::kVolume,     vlm::ui_string::kAuthor,
                                                vlm::ui_string::kBookTitle,  vlm::ui_string::kNumber};
    const int widths[kColumns] = {w, w, w, 5 * w, 5 * w, std::max(20, width - scroll - 13 * w - 4)};
    for (int c = 0; c < kColumns; ++c) {
        Acol& col = m_pList->Column(c);
        col.width = widths[c];
        // The commentary and footnotes columns are check columns; the other four are plain text.
        col.kind = c <= kFootnotesColumn ? vlm::controls::kColCheck : vlm::controls::kColText;
        col.caption = m_owners.share.UiString(kCaptions[c]);
    }
    m_pPane->setupHeader(1016);
    for (int k = 2; k <= 7; ++k) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    FillList();
    m_pList->Header()->m_nCurrentColumn = m_nSortColumn;
    m_pList->Header()->m_nSortColumn = m_nSortColumn;
    // FillList appends rows in book order, so a sort is needed only for another column; then every
    // row is selected.
    if (m_seed.selectAll) {
        if (m_nSortColumn != kBookColumn) m_pList->SortByColumn(m_nSortColumn);
        for (int r = 0; r < m_pList->GetItemCount(); ++r) m_pList->Rows().SetSelected(r, true);
        m_nSelected = m_pList->GetItemCount();
        ShowCount();
    } else if (!ApplySelection()) {
        // A saved selection that no longer fits the library chooses nothing
        // rather than other books.
        m_selection.clear();
        m_nSelected = 0;
    }
    m_pHint->ApplyUiLanguage();
    m_pHint->m_strText = m_owners.share.UiString(vlm::ui_string::kSelectBooksToSearch);
    m_pHint->UpdateText();
    BuildMnemonics();
}

void CRange1::FillList() {
    m_pList->hide();
    m_pList->DeleteAllItems();
    // Books whose entry 5 is "0" get no row, so list rows and book indexes need not line up; the
    // number column keeps the 1-based book number.
    const int books = static_cast<int>(m_owners.library.g_aBookTable.size());
    // Progress is shown only when the first status pane exists and the page's window is visible.
    const bool statusVisible = m_owners.status.m_statusPane1 && window()->isVisible();
    int shown = 0;
    // All rows in one step: the scroll bars are worked out once, not per book.
    std::vector<std::vector<std::string>> rows;
    rows.reserve(static_cast<std::size_t>(books));
    for (int i = 0; i < books; ++i) {
        const BookTable& t = m_owners.library.g_aBookTable[static_cast<std::size_t>(i)];
        if (t[5] != "0") {
            const _BooksInf* info = m_owners.library.BooksInfOf(i + 1);
            // A part the book has gives "1"; a zero count or missing book info gives "2".
            rows.push_back({info && info->commentaryCount != 0 ? "1" : "2", info && info->footnoteCount != 0 ? "1" : "2",
                            t[3], t[2], t[1], std::to_string(i + 1)});
        }
        // The integer percent is reported only when it grows: with 250 books, book 1 gives 0 and
        // no update, and book 3 gives 1 and the first update, so there are at most 100 updates;
        // peekAppMessage lets the application handle pending events meanwhile.
        const int p = static_cast<int>((i + 1) * 100.0 / books);
        if (p > shown && statusVisible) {
            shown = p;
            m_owners.status.m_statusPane1(percentText(m_owners.share, i + 1, books, p));
            vlm::longop::peekAppMessage();
        }
    }
    m_pList->AppendItems(std::move(rows));
    // The progress text is cleared once the list is filled.
    if (statusVisible) m_owners.status.m_statusPane1({});
    m_pList->show();
}

bool CRange1::ApplySelection() {
    vlm::controls::ListRows& rows = m_pList->Rows();
    rows.ClearSelection();
    m_pList->Header()->m_nCurrentColumn = m_nSortColumn;
    m_pList->Header()->m_nSortColumn = m_nSortColumn;
    // Sorting comes before selecting because saved row numbers refer to positions in the list
    // sorted by this column.
    if (m_nSortColumn != kBookColumn) m_pList->SortByColumn(m_nSortColumn);
    // Every saved row is checked before any is selected, so one row out of range leaves nothing
    // selected and returns false.
    for (const auto& s : m_selection)
        if (!rows.Valid(static_cast<int>(s.row))) {
            ShowCount();
            m_pList->viewport()->update();
            return false;
        }
    for (const auto& s : m_selection) {
        const int r = static_cast<int>(s.row);
        rows.SetSelected(r, true);
        // A part the book does not have stays "2".
        if (m_pList->GetItemText(r, kFootnotesColumn) != "2" && s.footnotes != '2')
            m_pList->SetItemText(r, kFootnotesColumn, std::string(1, s.footnotes));
        // The commentary cell follows the same rule as footnotes: the saved character replaces it
        // unless either is "2".
        if (m_pList->GetItemText(r, kCommentaryColumn) != "2" && s.commentary != '2')
            m_pList->SetItemText(r, kCommentaryColumn, std::string(1, s.commentary));
    }
    m_nSelected = static_cast<int>(m_selection.size());
    ShowCount();
    m_pList->viewport()->update();
    return true;
}

void CRange1::CollectSelection() {
    m_selection.clear();
    // Each selected row keeps its list position and the first character of its footnotes and
    // commentary cells, '0' when empty. The header's sort column is saved with them so
    // ApplySelection can sort the same way before reusing the positions.
    for (const int r : m_pList->Rows().SelectedRows()) {
        const std::string& part2 = m_pList->GetItemText(r, kFootnotesColumn);
        const std::string& part1 = m_pList->GetItemText(r, kCommentaryColumn);
        m_selection.push_back({static_cast<std::uint32_t>(r), part2.empty() ? '0' : part2[0], part1.empty() ? '0' : part1[0]});
    }
    m_nSelected = static_cast<int>(m_selection.size());
    m_nSortColumn = m_pList->Header()->m_nSortColumn;
}

std::vector<vlm::search::ChosenRangeBook> CRange1::ChosenBooks() const {
    std::vector<vlm::search::ChosenRangeBook> out;
    for (const auto& s : m_selection) {
        const int r = static_cast<int>(s.row);
        // The book number is read back from the number column; a row no longer in the list gives
        // book 0.
        const std::uint32_t book = m_pList->Rows().Valid(r)
                                       ? static_cast<std::uint32_t>(std::atoi(m_pList->GetItemText(r, kBookColumn).c_str()))
                                       : 0;
        out.push_back({book, s});
    }
    return out;
}

void CRange1::RemoveEntry(int i) {
    // An index outside m_selection is ignored.
    if (i < 0 || i >= static_cast<int>(m_selection.size())) return;
    const int r = static_cast<int>(m_selection[static_cast<std::size_t>(i)].row);
    if (m_pList->Rows().Valid(r)) m_pList->Rows().SetSelected(r, false);
    m_selection.erase(m_selection.begin() + i);
    // The count is taken from the list's selected rows rather than from m_selection.
    m_nSelected = m_pList->Rows().SelectedCount();
    ShowCount();
    m_pList->viewport()->update();
}

void CRange1::ShowCount() {
    m_pCount->SetText(m_owners.share.UiString(vlm::ui_string::kSelectedBooks) + ": " + std::to_string(m_nSelected));
}

void CRange1::OnItemChanged() {
    m_nSelected = m_pList->Rows().SelectedCount();
    ShowCount();
}

// Mouse and key releases recount the selection; the base filter then decides whether the event
// goes on.
bool CRange1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease: OnItemChanged(); break;
    default: break;
    }
    return CProppnew::eventFilter(watched, event);
}

// Every list command recounts; only the group command also runs the group selection.
void CRange1::OnListCommand(QWidget*, int commandId) {
    if (commandId == kCmdGroupSelect) OnGroupSelect();
    OnItemChanged();
}

void CRange1::OnListColumnChanged(QWidget*, int) { OnItemChanged(); }

void CRange1::OnGroupSelect() {
    // Nothing happens when no group chooser is set or when it returns false.
    if (!m_chooseGroups || !m_chooseGroups()) return;
    m_nSortColumn = kBookColumn;
    m_pList->Header()->m_nCurrentColumn = kBookColumn;
    m_pList->Header()->m_nSortColumn = kBookColumn;
    // Sorting by the number column puts rows back in the order FillList appended them, which the
    // row counter below assumes.
    m_pList->SortByColumn(kBookColumn);
    m_pList->hide();
    const auto& groups = m_owners.lists.g_abRangeGroups;
    int row = 0;
    for (const auto& t : m_owners.library.g_aBookTable) {
        // Books whose entry 5 is "0" have no row and do not advance the counter, matching
        // FillList.
        if (t[5] == "0") continue;
        // Entry 5 is read as a 1-based group: a book in group 3 is selected when
        // g_abRangeGroups[2] is non-zero. Rows already selected stay selected.
        const int g = std::atoi(t[5].c_str());
        if (g >= 1 && g <= static_cast<int>(groups.size()) && groups[static_cast<std::size_t>(g - 1)] != 0 &&
            m_pList->Rows().Valid(row))
            m_pList->Rows().SetSelected(row, true);
        ++row;
    }
    m_pList->show();
    OnItemChanged();
    m_pList->viewport()->update();
}
