#pragma once
// The rows of a report list: cell texts in the program code with the row
// states the list view kept (selected, focused, drop target, item data).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm::controls {

struct ListRow {
    std::vector<std::string> cells;
    bool selected = false;
    bool focused = false;
    bool dropHilited = false;
    std::int64_t itemData = 0;
};

// A row a deletion took out: its index before the deletion and what it held
// (the owner's record number in its cells names the record it showed).
struct RemovedRow {
    int row = -1;
    ListRow content;
};

class ListRows {
public:
    explicit ListRows(int columnCount = 0) : m_nColumnCount(columnCount) {}

    void SetColumnCount(int n);
    int ColumnCount() const { return m_nColumnCount; }
    int Count() const { return static_cast<int>(m_rows.size()); }
    bool Valid(int row) const { return row >= 0 && row < Count(); }

    // Inserts an empty row at index (the end when out of range); answers its index.
    int Insert(int index, const std::string& firstCell = {}, std::int64_t itemData = 0);
    void Erase(int row);
    // Erases the row (made whole first) and answers what it held.
    ListRow Take(int row);
    void Clear() {
        m_rows.clear();
        m_source = nullptr;
        ++m_nGeneration;
    }

    // A list with texts on demand: count rows whose cells source gives the
    // first time a cell of the row is read (a row is made whole at once).
    // Clear ends it.
    using CellSource = std::function<std::string(int row, int column)>;
    void SetVirtual(int count, CellSource source);
    bool IsVirtual() const { return static_cast<bool>(m_source); }
    // Counts the times the rows were cleared or made anew: a row index of an
    // older generation names another row.
    unsigned Generation() const { return m_nGeneration; }

    // Text of a cell; rows and columns outside the list read as empty.
    const std::string& Text(int row, int column) const;
    void SetText(int row, int column, const std::string& text);

    ListRow& At(int row) { return m_rows[static_cast<std::size_t>(row)]; }
    const ListRow& At(int row) const { return m_rows[static_cast<std::size_t>(row)]; }

    int FocusedRow() const;
    // The focused-and-selected row; -1 when the focused row is not selected.
    int FocusedSelectedRow() const;
    int FirstSelected() const;
    int NextSelected(int after) const;
    std::vector<int> SelectedRows() const;
    int SelectedCount() const;

    void SetFocus(int row);           // the only focused row (-1: none)
    void SelectOnly(int row);         // the only selected row
    void SetSelected(int row, bool on);
    void ClearSelection();

    std::vector<ListRow>& rows() { return m_rows; }
    const std::vector<ListRow>& rows() const { return m_rows; }

private:
    void Fill(int row) const;

    int m_nColumnCount = 0;
    // Mutable: a virtual row's cells are made when first read.
    mutable std::vector<ListRow> m_rows;
    CellSource m_source;
    unsigned m_nGeneration = 0;
};

}  // namespace vlm::controls
