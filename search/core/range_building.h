#pragma once
// The frame's search range built from the range sheet's choices: intervals
// made in selection order (named ranges, whole books with the parts chosen,
// beliefs entries with the parts their books have, card ranges), clamped to
// their units, sorted and merged; and the choices kept for the next run.
#include "search/core/search_range_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::search {

// One book of the range books page: its number and its row and part choices.
struct ChosenRangeBook {
    std::uint32_t book = 0;  // 1-based
    vlm::search::RangeBook choice;
};

// Everything the range sheet selects, in the summary page's order.
struct RangeSelection {
    std::vector<vlm::search::RangeOther> named;    // unit, start and end relative to the unit
    std::vector<ChosenRangeBook> books;
    std::vector<vlm::search::RangeOther> beliefs;  // unit = book number, 0 for a node without one
    std::vector<vlm::search::RangeOther> cards;    // name = the card list's place text
};

// The unit table: B books, unitEnds[u - 1] the exclusive end of unit u
// (3 x B of them), and per book whether it has footnotes and commentary.
struct RangeUnits {
    std::uint32_t books = 0;
    std::vector<std::uint64_t> unitEnds;
    std::vector<std::uint8_t> hasFootnotes, hasCommentary;
};

// Intervals keep their last position inside (the search engine's rule);
// an end value 0 is the unit's end. Entries naming no unit of the table, or
// a belief book beyond the book count, give no interval.
vlm::search::SearchRangeState BuildSearchRange(const RangeSelection& selection, const RangeUnits& units);

}  // namespace vlm::search
