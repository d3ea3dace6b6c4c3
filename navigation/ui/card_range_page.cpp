/*
 * Lists the card nodes for selection and turns the chosen rows into range entries. FillList makes
 * one numbered row per node whose kind is not 1, holding its key, text and path. The chosen rows
 * and sort column are kept in m_aSelRows and m_nSortColumn between showings. GetSelection takes a
 * snapshot of both and decodes each row's key into a unit, start and end. ShowSelection applies
 * the stored sort and selection to the list again. The chosen-count label is refreshed after each
 * selection change made here and on every mouse or key release the filter sees.
 */
#include "navigation/ui/card_range_page.h"

#include "app/core/library_data.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/list_pane.h"
#include "notes/core/card_key.h"
#include "notes/core/card_selection.h"
#include "notes/ui/card_list_columns.h"

#include <QEvent>
#include <QVBoxLayout>

CCardRang::CCardRang(CShare& share, vlm::LibraryData& library, vlm::SettingsValues& settings, const std::vector<_Memhold>* nodes)
    : CProppnew(kTemplateId, 0), m_share(share), m_library(library), m_settings(settings), m_pNodes(nodes) {
    m_nCaptionNumber = vlm::ui_string::kCards;
    // A negative stored column is clamped to 0, which means no sort.
    m_nSortColumn = static_cast<std::uint32_t>(std::max(settings.selectedCardsColumn, 0));
    auto* layout = new QVBoxLayout(this);
    m_pList = new CListCtrlEx;
    m_pList->setObjectName("CardRangeList");
    m_pPane = vlm::controls::ListPane::holding(this, m_pList, nullptr, this);
    layout->addWidget(m_pPane, 1);
    m_pCount = new CustomStatic(this, IdCount);
    m_pCount->setMinimumHeight(24);
    layout->addWidget(m_pCount);
}

void CCardRang::OnInitDialog() {
    CProppnew::OnInitDialog();
    setProperty("helpId", kTemplateId);
    if (auto* l = layout()) l->activate();
    vlm::notes::SetupCardListColumns(*m_pList, m_pPane->width(), m_share);
    m_pPane->setupHeader(1016);
    for (int k = 2; k <= 7; ++k) m_pList->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
    FillList();
    // The stored selection is cleared after the first fill, so the page starts with no rows
    // chosen.
    m_aSelRows.clear();
    ShowSelection();
    BuildMnemonics();
}

void CCardRang::FillList() {
    m_pList->hide();
    m_pList->DeleteAllItems();
    std::vector<std::vector<std::string>> rows;
    // Without nodes, the list is emptied and left empty.
    if (m_pNodes) {
        const auto& nodes = *m_pNodes;
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            const _Memhold& n = nodes[static_cast<std::size_t>(i)];
            // Rows are numbered by kept rows only, so a row's number can differ from its node
            // index i, which CardPath uses.
            if (n.kind == 1) continue;
            rows.push_back({std::to_string(rows.size() + 1), n.key, n.text, vlm::notes::CardPath(nodes, i)});
        }
    }
    m_pList->AppendItems(std::move(rows));
    m_pList->show();
    m_pList->FitColumns(0);
}

void CCardRang::ShowSelection() {
    vlm::controls::ListRows& rows = m_pList->Rows();
    // The old selection is cleared before sorting. The stored row indexes belong to the list as
    // sorted when GetSelection ran, and the same sort is applied again here.
    rows.ClearSelection();
    if (CListCtrlHd* header = m_pList->Header()) {
        header->m_nSortColumn = static_cast<int>(m_nSortColumn);
        header->m_nCurrentColumn = static_cast<int>(m_nSortColumn);
    }
    // Only columns 1 to 3 are sorted; column 0 or 4 and above leave the fill order, though the
    // header still records the column.
    if (m_nSortColumn != 0 && m_nSortColumn < 4) m_pList->SortByColumn(static_cast<int>(m_nSortColumn));
    for (const int r : m_aSelRows)
        if (rows.Valid(r)) rows.SetSelected(r, true);
    m_pList->viewport()->update();
    ShowCount();
}

std::vector<int> CCardRang::SelectedRows() const { return m_pList->Rows().SelectedRows(); }

int CCardRang::SelectedCount() const { return m_pList->Rows().SelectedCount(); }

void CCardRang::ShowCount() {
    m_pCount->SetText(m_share.UiString(vlm::ui_string::kCardsChosen) + std::to_string(SelectedCount()));
}

std::vector<vlm::search::RangePageEntry> CCardRang::GetSelection() {
    m_aSelRows = SelectedRows();
    // The header's sort column is copied back, with negatives clamped to 0, so ShowSelection can
    // sort the same way again.
    if (CListCtrlHd* header = m_pList->Header()) m_nSortColumn = static_cast<std::uint32_t>(std::max(header->m_nSortColumn, 0));
    const int books = m_library.g_nAllBooks;
    std::vector<vlm::search::RangePageEntry> entries;
    for (const int r : m_aSelRows) {
        const auto key = vlm::notes::parseCardKey(m_pList->GetItemText(r, kKeyColumn));
        // Rows whose key does not parse are skipped, so the result can hold fewer entries than
        // m_aSelRows.
        if (!key) continue;
        vlm::search::RangePageEntry e;
        e.kind = m_pList->GetItemText(r, kPathColumn);
        e.text = m_pList->GetItemText(r, kTextColumn);
        // Part 1 maps to 2, part 2 to 1 and any other part to 0. With 66 books, book 3 part 1
        // gives unit 3 + 2 × 66 = 135.
        const int part = key->part == 1 ? 2 : key->part == 2 ? 1 : 0;
        e.unit = static_cast<std::uint32_t>(key->book + part * books);
        e.start = static_cast<std::uint32_t>(key->start);
        e.end = static_cast<std::uint32_t>(key->end);
        entries.push_back(std::move(e));
    }
    return entries;
}

void CCardRang::RemoveEntry(int i) {
    // i is a position in the stored selection, not a list row; an out-of-range i does nothing.
    if (i < 0 || i >= static_cast<int>(m_aSelRows.size())) return;
    const int row = m_aSelRows[static_cast<std::size_t>(i)];
    m_pList->Rows().SetSelected(row, false);
    m_aSelRows.erase(m_aSelRows.begin() + i);
    m_pList->viewport()->update();
    ShowCount();
}

std::uint32_t CCardRang::SortColumn() const { return m_nSortColumn; }

void CCardRang::SetSortColumn(std::uint32_t column) { m_nSortColumn = column; }

void CCardRang::ClearSelection() {
    m_aSelRows.clear();
    ShowSelection();
}

bool CCardRang::eventFilter(QObject* watched, QEvent* event) {
    // The count is redrawn after every mouse or key release in a watched object, whether or not
    // the selection changed.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease) ShowCount();
    return CProppnew::eventFilter(watched, event);
}
