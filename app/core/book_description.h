#pragma once
// Texts built from a book's catalogue record and the page labels that the
// contents lists show.
#include "app/core/book_table.h"

#include <functional>
#include <string>

namespace vlm {

class LibraryData;

using UiStringLookup = std::function<const std::string&(int)>;

// The multi-line description of a book: number, title, author, volume, field
// 4, the group, the yes/no field, fields 7-13, and for a personal book (when
// a collection exists) five more lines, the path of the file the book was
// made from framed as a path (app/core/path_in_text.h).
std::string bookDescription(const LibraryData& data, int book, const UiStringLookup& uiString, bool collectionPresent);

// Fields 1-13 of a book, each followed by "|", then "\r\n".
std::string bookFields(const LibraryData& data, int book, const UiStringLookup& uiString);

// The group name that field 5 names; empty for "0", "1000" or a number
// outside the group names.
std::string groupNameOf(const LibraryData& data, const BookTable& table);

// Where the label of the last page of a book's page table ends (format 1 or
// 2): at the first label of the next book of the same collection that has
// pages of that format, else at the region end given by the collection's
// first record (offset 204 for format 1, 212 for format 2). ok is false when
// the book has no record or the file is damaged.
std::uint64_t lastPageLabelEnd(LibraryData& data, int book, int format, bool& ok);

// The label of the page a contents entry names, with UI string 254 or 255
// appended for footnote or commentary entries, read from the book's first
// page table or, when it has none, from its second (lettered pages); empty
// for a book without pages. False when the book-information file is damaged.
bool readContentItem(LibraryData& data, int book, std::uint16_t pageValue, const UiStringLookup& uiString,
                     std::string& text);

}  // namespace vlm
