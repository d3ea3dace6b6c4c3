#pragma once
// The all-contents items of every book of both collections, held as their
// 10-byte records with the book of each: the library's items first, then
// the personal collection's. The texts are read when a row is shown.
#include "app/core/books_inf.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm { class LibraryData; }

namespace vlm::nav {

struct AllContents {
    int m_nLibraryItems = 0;
    int m_nPersonalItems = 0;
    std::vector<int> m_aItemBook;       // 1-based book of every item
    std::vector<_Content> m_aItems;
    int Count() const { return static_cast<int>(m_aItems.size()); }
};

// Every book's items in book order; a book whose table lies outside its
// file contributes none (the file is noted as damaged).
AllContents loadAllContents(LibraryData& data);

// The item's own text: from its offset to the next item's of the same
// collection, the collection's last item to the end of its file; at most
// 511 bytes.
std::string allContentsItemText(LibraryData& data, const AllContents& items, int i);

// "%s ، %s" (title, author) or "%s ، %s ، %s %s" with the volume word and
// the volume; cut to 511 bytes.
std::string allContentsBookText(const LibraryData& data, int book, const std::string& volumeWord);

}  // namespace vlm::nav
