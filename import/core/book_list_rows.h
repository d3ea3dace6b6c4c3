#pragma once
// What the book list page does to the wizard's rows, apart from its window:
// the texts of its cells, the row a new book starts from, the order Next
// leaves and the removal of chosen rows.
#include "import/core/book_row.h"

#include <string>
#include <vector>

namespace vlm::import {

// List columns: 0 the archive name (hidden), 1-24 the storage columns, 25
// the row's index.
inline constexpr int kBookListColumns = 26;
inline constexpr int kRowIndexColumn = 25;
// Cells from this length on are cut to kCellKeep characters and " ... ".
inline constexpr std::size_t kCellLimit = 512;
inline constexpr std::size_t kCellKeep = 506;

std::string BookListCell(const std::vector<BookTableKarbar>& rows, int item, int column);

// A new book as a copy of source (nullptr: all empty, book number 1)
// without its text file and archive, with the next volume number and the
// next book number that no row of rows has (two books never share one).
BookTableKarbar NextBookRow(const BookTableKarbar* source, const std::vector<BookTableKarbar>& rows);

// Ascending by the number in ShomareKetab; equal numbers keep their order.
void SortRowsByNumber(std::vector<BookTableKarbar>& rows);

// Removes the rows at the given indices (any order, repeats and indices
// out of range ignored).
void RemoveRows(std::vector<BookTableKarbar>& rows, std::vector<int> indices);

}  // namespace vlm::import
