#pragma once
// The rows of the books list: one per shown book, or one per multi-volume
// work when volumes are grouped, with the 14 cells of the list's columns
// (catalogue fields 13 to 7, the group name, field 4, the volume or the
// number of volumes, author, title, the flag text and the book number).
#include "app/core/books_inf.h"
#include "app/core/book_table.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vlm::nav {

enum BookListColumn {
    kListGroupColumn = 7, kListDetailsColumn = 8, kListVolumeColumn = 9, kListAuthorColumn = 10,
    kListTitleColumn = 11, kListFlagColumn = 12, kListBookColumn = 13, kBookListColumns = 14,
};
constexpr int kBookListFirstVisibleColumn = 8;

// kBookListColumns cells: the list's own row, handed to it without a copy.
using BookListRow = std::vector<std::string>;

struct BookListSource {
    const std::vector<BookTable>& books;
    const std::vector<_BooksInf>& booksInf;      // byte 230: the book has attachments
    const std::vector<std::string>& groupNames;
    const std::vector<std::uint8_t>& bookGroups;
    int eachVolume = 0;                          // 1: every volume a row of its own
    std::string flagText;                        // UI string 599 (field 6 not "0")
    std::string attachmentsText;                 // UI string 884
};

// progress(i) after each book index i, whatever happened to the book.
std::vector<BookListRow> FillBookListRows(const BookListSource& source,
                                          const std::function<void(int index)>& progress = {});

// The row focused and selected after a fill: the saved row when the list
// has it, else none. A saved -1 (nothing was selected at the last OK) selects
// nothing: selecting every row would make the next OK open every book.
int RowToSelectAfterFill(int savedRow, int rowCount);

// Percent of a fill after book index i of n (truncated).
int FillPercent(int index, int books);

}  // namespace vlm::nav
