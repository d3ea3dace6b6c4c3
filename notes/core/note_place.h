#pragma once
// Where a comment or favourite lies, in the words of its list: the main-text
// position and page label of a place in any part of a book (a commentary or
// footnote entry belongs to a main-text page), and the description texts
// built from the book's catalogue record.
#include "app/core/library_data.h"

#include <cstdint>
#include <functional>
#include <string>

class CPageA;

namespace vlm::notes {

struct NotePlace {
    std::uint32_t mainPosition = 0;
    std::string label;
};

// pages holds the book's tables (CPageA::ReadBook). For part 0 the main
// position is the position itself; for parts 1 and 2 it is the first
// character of the page the entry holding the position belongs to.
NotePlace notePlace(const CPageA& pages, int part, std::uint32_t partPosition);

using UiText = std::function<std::string(int number)>;

// " title - author -", or " title - author - <410> volume" with a volume
// (neither empty nor "0").
std::string noteBookText(const BookTable& record, const UiText& ui);
// The comments list's description: the book text, the part's words and the
// page label (UI strings 413, 178 and 92).
std::string commentDescription(const BookTable& record, int part, const std::string& label, const UiText& ui);
// A new favourite's title: "title - author - <413> label " without a
// volume, else "title - author - <410> volume <413> label".
std::string favoriteDefaultTitle(const BookTable& record, const std::string& label, const UiText& ui);

// A book number the library still has (1 .. all books).
inline bool bookExists(const LibraryData& data, std::uint32_t book) {
    return book >= 1 && book <= static_cast<std::uint32_t>(data.g_nAllBooks) &&
           book <= data.g_aBookTable.size();
}

}  // namespace vlm::notes
