#pragma once
// The contents table of a book in its collection's book-information file:
// `_Content` records with titles stored back to back. Title i runs to the
// title of entry i + 1; the last one to the first title of the next book of
// the same collection that has contents, or to the end of the file.
#include "app/core/books_inf.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm { class LibraryData; }

namespace vlm::reader {

struct ContentItem {
    _Content record;
    std::string title;  // program code, each CR LF one blank
};

// Cuts titles out of the bytes [titlesStart, titlesStart + titles.size())
// of the file, given the records (count x 10 bytes) and where the last
// title ends. Nothing when the records are short or a title starts before
// the one before it or outside the bytes.
std::optional<std::vector<ContentItem>> contentsFromBytes(std::string_view records, int count,
                                                          std::string_view titles, std::uint64_t titlesStart,
                                                          std::uint64_t lastTitleEnd);

// The book's contents; false when the book-information file is damaged
// (reported through the library data as message 5 or 87). A book without
// contents gives an empty list.
bool readContents(LibraryData& data, int book, std::vector<ContentItem>& items);

}  // namespace vlm::reader
