/*
 * Holds a report list's rows, each a vector of cell texts plus selection, focus, drop and
 * item-data state. In virtual mode, rows start with no cells and Fill takes the whole row from the
 * source the first time any of its cells is read or written. Clear and SetVirtual bump the
 * generation so holders of old row indexes can tell that the rows changed.
 */
#include "controls/core/list_rows.h"

namespace vlm::controls {

void ListRows::SetColumnCount(int n) {
    m_nColumnCount = n < 0 ? 0 : n;
    // Existing rows are cut or padded with empty cells to the new count.
    for (ListRow& r : m_rows) r.cells.resize(static_cast<std::size_t>(m_nColumnCount));
}

int ListRows::Insert(int index, const std::string& firstCell, std::int64_t itemData) {
    if (index < 0 || index > Count()) index = Count();
    ListRow row;
    row.cells.resize(static_cast<std::size_t>(m_nColumnCount));
    // With zero columns, firstCell is dropped.
    if (m_nColumnCount > 0) row.cells[0] = firstCell;
    row.itemData = itemData;
    m_rows.insert(m_rows.begin() + index, std::move(row));
    return index;
}

void ListRows::Erase(int row) {
    if (Valid(row)) m_rows.erase(m_rows.begin() + row);
}

ListRow ListRows::Take(int row) {
    if (!Valid(row)) return {};
    // The row is filled first so that a virtual row is taken out with its texts.
    Fill(row);
    ListRow taken = std::move(At(row));
    m_rows.erase(m_rows.begin() + row);
    return taken;
}

void ListRows::SetVirtual(int count, CellSource source) {
    // Every row is reset to zero cells so that Fill sees it as not yet made.
    m_rows.assign(static_cast<std::size_t>(count < 0 ? 0 : count), ListRow{});
    m_source = std::move(source);
    ++m_nGeneration;
}

void ListRows::Fill(int row) const {
    ListRow& r = m_rows[static_cast<std::size_t>(row)];
    // A row counts as made once it has as many cells as there are columns; lists without a source
    // are never changed here.
    if (!m_source || r.cells.size() == static_cast<std::size_t>(m_nColumnCount)) return;
    r.cells.resize(static_cast<std::size_t>(m_nColumnCount));
    for (int c = 0; c < m_nColumnCount; ++c) r.cells[static_cast<std::size_t>(c)] = m_source(row, c);
}

const std::string& ListRows::Text(int row, int column) const {
    // A static empty string keeps the returned reference valid for cells outside the list.
    static const std::string empty;
    if (!Valid(row) || column < 0 || column >= m_nColumnCount) return empty;
    Fill(row);
    return At(row).cells[static_cast<std::size_t>(column)];
}

void ListRows::SetText(int row, int column, const std::string& text) {
    if (!Valid(row) || column < 0 || column >= m_nColumnCount) return;
    // Filling first gives the row all its cells before one is written, so a later read does not
    // refill the row over the written text.
    Fill(row);
    At(row).cells[static_cast<std::size_t>(column)] = text;
}

int ListRows::FocusedRow() const {
    for (int i = 0; i < Count(); ++i)
        if (At(i).focused) return i;
    return -1;
}

int ListRows::FocusedSelectedRow() const {
    const int f = FocusedRow();
    // Answers -1 both when no row is focused and when the focused row is not selected.
    return f >= 0 && At(f).selected ? f : -1;
}

int ListRows::FirstSelected() const { return NextSelected(-1); }

int ListRows::NextSelected(int after) const {
    for (int i = after + 1; i < Count(); ++i)
        if (At(i).selected) return i;
    return -1;
}

std::vector<int> ListRows::SelectedRows() const {
    std::vector<int> out;
    for (int i = 0; i < Count(); ++i)
        if (At(i).selected) out.push_back(i);
    return out;
}

int ListRows::SelectedCount() const {
    int n = 0;
    for (const ListRow& r : m_rows) n += r.selected ? 1 : 0;
    return n;
}

void ListRows::SetFocus(int row) {
    // A row of -1, or any row outside the list, clears focus from every row.
    for (int i = 0; i < Count(); ++i) At(i).focused = i == row;
}

void ListRows::SelectOnly(int row) {
    // A row outside the list clears the selection from every row.
    for (int i = 0; i < Count(); ++i) At(i).selected = i == row;
}

void ListRows::SetSelected(int row, bool on) {
    if (Valid(row)) At(row).selected = on;
}

void ListRows::ClearSelection() {
    for (ListRow& r : m_rows) r.selected = false;
}

}  // namespace vlm::controls
