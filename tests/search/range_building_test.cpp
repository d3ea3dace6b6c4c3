// The search range built from the Range sheet's choices: whole books with
// the parts chosen, named and card ranges relative to their units, sorting
// and merging, and entries that name no unit.
#include "search/core/range_building.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using search::RangeOther;
using search::SearchRangeInterval;
using search::BuildSearchRange;
using search::RangeSelection;
using search::RangeUnits;

// Three books: main texts 100, 50 and 30 characters, footnotes 10, 0 and 5,
// commentaries 20, 0 and 0 (units 1-3, 4-6, 7-9).
RangeUnits threeBooks() {
    RangeUnits u;
    u.books = 3;
    const std::uint64_t lengths[] = {100, 50, 30, 10, 0, 5, 20, 0, 0};
    std::uint64_t end = 0;
    // The running ends are 100, 150, 180, 190, 190, 195, 215, 215, 215. So unit 4, book 1's
    // footnotes, spans 180-189; unit 5 is empty; and unit 7, book 1's commentary, spans 195-214.
    for (const auto n : lengths) u.unitEnds.push_back(end += n);
    u.hasFootnotes = {1, 0, 1};
    u.hasCommentary = {1, 0, 0};
    return u;
}

// The chosen book keeps its number and a RangeBook with the zero-based index and the two part
// flags as given.
search::ChosenRangeBook book(std::uint32_t b, char footnotes, char commentary) {
    return {b, {b - 1, footnotes, commentary}};
}

TEST(SearchRangeBuilding, IntervalsFromTheChoices) {
    struct Case {
        const char* name;
        RangeSelection selection;
        std::vector<SearchRangeInterval> intervals;
    };
    // Intervals are unit, first and last library position, sorted by unit. Named ranges and cards
    // are offsets from their unit's start with an exclusive end: named 2, 5 to 20 becomes 105-119.
    // Overlapping 115-129 gives 105-129, while 120-129 only touches it and stays apart.
    const Case cases[] = {
        {"one whole book starts at 0 and keeps its last character", {{}, {book(1, '0', '0')}, {}, {}}, {{1, 0, 99}}},
        {"both part flags give three units", {{}, {book(1, '1', '1')}, {}, {}}, {{1, 0, 99}, {4, 180, 189}, {7, 195, 214}}},
        {"a part the book lacks gives nothing", {{}, {book(2, '1', '1')}, {}, {}}, {{2, 100, 149}}},
        {"overlapping named ranges of one unit merge",
         {{{"a", 2, 5, 20}, {"b", 2, 15, 30}}, {}, {}, {}},
         {{2, 105, 129}}},
        {"touching named ranges stay two",
         {{{"a", 2, 5, 20}, {"b", 2, 20, 30}}, {}, {}, {}},
         {{2, 105, 119}, {2, 120, 129}}},
        {"a named range inside a whole book merges into it",
         {{{"a", 1, 10, 20}}, {book(1, '0', '0')}, {}, {}},
         {{1, 0, 99}}},
        {"an end of 0 runs to the unit's end", {{{"a", 3, 10, 0}}, {}, {}, {}}, {{3, 160, 179}}},
        {"a range past its unit is clamped to it", {{{"a", 3, 10, 500}}, {}, {}, {}}, {{3, 160, 179}}},
        {"a beliefs entry adds the parts its book has",
         {{}, {}, {{"s", 1, 0, 100}, {"t", 3, 0, 30}}, {}},
         {{1, 0, 99}, {3, 150, 179}, {4, 180, 189}, {6, 190, 194}, {7, 195, 214}}},
        {"a beliefs book beyond the book count and a node without one give nothing",
         {{}, {}, {{"s", 4, 0, 10}, {"t", 0, 0, 0}}, {}},
         {}},
        {"card ranges are relative to their units", {{}, {}, {}, {{"c", 6, 1, 3}}}, {{6, 191, 192}}},
        {"units named by no book give nothing", {{{"a", 10, 0, 0}, {"b", 0, 0, 0}}, {}, {}, {}}, {}},
    };
    // A beliefs entry adds every part its book has: book 3 gives main text 150-179 and footnotes
    // 190-194, but not its commentary, whose flag is 0. A card on unit 6, 1 to 3, becomes 191-192.
    for (const auto& c : cases) EXPECT_EQ(BuildSearchRange(c.selection, threeBooks()).m_aSearchRange, c.intervals) << c.name;
}

TEST(SearchRangeBuilding, NeighbouringUnitsStayApart) {
    // Unit 3 starts right after unit 2: each keeps its own interval.
    const auto state = BuildSearchRange({{{"a", 2, 0, 0}, {"b", 3, 0, 0}}, {}, {}, {}}, threeBooks());
    const std::vector<SearchRangeInterval> intervals{{2, 100, 149}, {3, 150, 179}};
    EXPECT_EQ(state.m_aSearchRange, intervals);
}

TEST(SearchRangeBuilding, KeepsTheChoicesForTheNextRun) {
    const RangeSelection selection{{{"named", 2, 1, 2}}, {book(1, '1', '0'), book(3, '2', '2')}, {{"s", 1, 0, 100}}, {{"card", 6, 1, 3}}};
    // The built state keeps the chosen books' RangeBooks with flags as given, the count of beliefs
    // entries, and the named ranges followed by the cards.
    const auto state = BuildSearchRange(selection, threeBooks());
    const std::vector<search::RangeBook> books{{0, '1', '0'}, {2, '2', '2'}};
    EXPECT_EQ(state.g_aRangeBooks, books);
    EXPECT_EQ(state.g_nRangeBeliefs, 1u);
    const std::vector<RangeOther> others{{"named", 2, 1, 2}, {"card", 6, 1, 3}};
    EXPECT_EQ(state.g_aRangeOthers, others) << "the named ranges, then the cards";
}

TEST(SearchRangeBuilding, AnEmptySelectionGivesNoInterval) {
    // With no choices at all, the range has no intervals.
    EXPECT_TRUE(BuildSearchRange({}, threeBooks()).m_aSearchRange.empty());
}

}  // namespace
}  // namespace vlm::test
