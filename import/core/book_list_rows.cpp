/*
 * Serves the book list page's row work on the vector of rows it is given, with no state of its
 * own. BookListCell turns an item and column into the text shown. NextBookRow builds a fresh row
 * from a chosen one and gives it a book number no row has. SortRowsByNumber orders rows through
 * CompareBookRows, and RemoveRows deletes a set of indices.
 */
#include "import/core/book_list_rows.h"

#include "import/core/kept_books.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace vlm::import {

std::string BookListCell(const std::vector<BookTableKarbar>& rows, int item, int column) {
    if (item < 0 || static_cast<std::size_t>(item) >= rows.size()) return {};
    if (column == kRowIndexColumn) return std::to_string(item);
    if (column < 0 || column > kRowIndexColumn) return {};
    const BookTableKarbar& row = rows[static_cast<std::size_t>(item)];
    // List column 0 shows the archive name from FileMolhaq, and columns 1-24 read the storage
    // column of the same index, so storage column 0 (GroupNo) is never shown.
    std::string text = column == 0 ? row[FileMolhaq] : row[static_cast<std::size_t>(column)];
    // Example: a 600-character text becomes its first 506 characters plus " ... ", 511 in all, so
    // a cut text stays under the 512 limit.
    if (text.size() >= kCellLimit) text = text.substr(0, kCellKeep) + " ... ";
    return text;
}

BookTableKarbar NextBookRow(const BookTableKarbar* source, const std::vector<BookTableKarbar>& rows) {
    BookTableKarbar row;
    if (source) row = *source;
    for (const int column : {Molaf, NameFile, FileMolhaq, MasirFileMolhaq}) row[static_cast<std::size_t>(column)].clear();
    // A new book comes from no installed one.
    ClearRowOrigin(row);
    ClearRowMadeFrom(row);
    std::set<long long> taken;
    for (const BookTableKarbar& other : rows) taken.insert(std::atoll(other[ShomareKetab].c_str()));
    // Starts one past the source's number (1 with no source, since atoll of empty text is 0) and
    // steps past every number already taken; e.g. source 4 with rows 4, 5 and 7 gives 6.
    long long number = std::atoll(row[ShomareKetab].c_str()) + 1;
    while (taken.count(number)) ++number;
    row[ShomareKetab] = std::to_string(number);
    // An empty volume stays empty; otherwise "3" becomes "4".
    if (!row[Joz].empty()) row[Joz] = std::to_string(std::atoi(row[Joz].c_str()) + 1);
    return row;
}

void SortRowsByNumber(std::vector<BookTableKarbar>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BookTableKarbar& a, const BookTableKarbar& b) { return CompareBookRows(a, b) < 0; });
}

void RemoveRows(std::vector<BookTableKarbar>& rows, std::vector<int> indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    // Erasing from the highest index down keeps each lower index pointing at the row it named.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        if (*it >= 0 && static_cast<std::size_t>(*it) < rows.size()) rows.erase(rows.begin() + *it);
}

}  // namespace vlm::import
