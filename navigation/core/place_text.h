#pragma once
// The place text of a book position, shared by every page that lists places
// in books (rulings answers, beliefs sources, tools, contents): the book
// label, the page word and the page label, with the commentary or footnotes
// word before it, and " - " with the end page's label when the range ends on
// another page.
#include "app/core/book_table.h"

#include <string>

class CPageA;

namespace vlm::nav {

// UI strings 413 (page), 178 (commentary), 92 (footnotes) and 410 (volume).
struct PlaceWords {
    std::string page, commentary, footnotes, volume;
};

// " %s - %s -" with the title and the author (fields 1 and 2), or
// " %s - %s - %s %s" with the volume word and field 3 when the book has one
// (field 3 neither empty nor "0").
std::string BookLabel(const BookTable& book, const std::string& volumeWord);

// The place text of a part (0 main text, 1 commentary, 2 footnotes).
std::string PlaceText(const std::string& bookLabel, int part, const std::string& startLabel,
                      const std::string& endLabel, const PlaceWords& words);

// Where a range of a part stands in the main text of a book whose page
// tables are loaded: the position value (the range's start in the main
// text; for commentary and footnotes the first position of the page their
// entry belongs to) and the labels of the pages of start and end.
struct PagePlace {
    int positionValue = 0;
    std::string startLabel, endLabel;
};
PagePlace LocatePlace(const CPageA& pages, int part, int start, int end);

}  // namespace vlm::nav
