// Combining operand occurrences under a clause: pairs and exclusion in each
// direction, distances, the unit test and the ignored-character discount.
#include "search/core/combine_results.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using search::Occurrence;

// A one-letter word at p: its record ends after its blank.
Occurrence at(std::uint64_t p) { return {{p, p + 2}}; }
Occurrence pair(std::uint64_t l, std::uint64_t r) { return {{l, l + 2}, {r, r + 2}}; }

TEST(CombineResults, Cases) {
    const auto less3 = [](std::int64_t d, std::uint64_t, std::uint64_t) { return d - 3; };
    const struct {
        const char* name;
        std::vector<Occurrence> left, right;
        search::CombineClause clause;
        bool discount;
        std::vector<Occurrence> expected;
    } cases[] = {
        {"pair before, too far", {at(20)}, {at(10)}, {0, 1, 5, 1}, false, {}},
        {"pair before, within", {at(20)}, {at(10)}, {0, 1, 10, 1}, false, {pair(20, 10)}},
        {"pair after", {at(10)}, {at(15)}, {0, 2, 5, 1}, false, {pair(10, 15)}},
        {"pair either side, merged by start", {at(10), at(30)}, {at(5), at(15)}, {0, 0, 5, 1}, false,
         {pair(10, 15), pair(10, 5)}},
        {"pair with no right occurrence", {at(10)}, {}, {0, 0, 5, 1}, false, {}},
        {"pair across a unit end", {at(95)}, {at(101)}, {0, 2, 5, 1}, false, {}},
        {"pair just beyond the distance, ignored characters discounted", {at(10)}, {at(16)}, {0, 2, 2, 1}, true,
         {pair(10, 16)}},
        {"exclusion before", {at(10), at(30)}, {at(5)}, {1, 1, 5, 1}, false, {at(30)}},
        {"exclusion after, kind 2 as kind 1", {at(10), at(30)}, {at(15)}, {2, 2, 5, 1}, false, {at(30)}},
        {"exclusion either side keeps what both sides keep", {at(10), at(30), at(50)}, {at(5), at(34)}, {1, 0, 5, 1},
         false, {at(50)}},
        {"exclusion with no right occurrence keeps all", {at(10), at(30)}, {}, {1, 0, 5, 1}, false, {at(10), at(30)}},
        {"exclusion across a unit end keeps", {at(97)}, {at(101)}, {1, 2, 5, 1}, false, {at(97)}},
    };
    for (const auto& c : cases) {
        search::CombineContext context{{100, 200}, {}};
        if (c.discount) context.discount = less3;
        EXPECT_EQ(search::CombineResults(c.left, c.right, c.clause, context), c.expected) << c.name;
    }
}

TEST(CombineResults, AfterPassMeasuresFromTheFirstOperandsLastWord) {
    // Left occurrences of two words (first operand "x y"), then a third from an
    // earlier clause far away; the distance counts from y.
    const std::vector<Occurrence> left{{{10, 12}, {12, 14}, {60, 62}}};
    const search::CombineContext context{{100, 200}, {}};
    const auto out = search::CombineResults(left, {at(16)}, {0, 2, 2, 2}, context);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 4u);
    EXPECT_EQ(out[0][3].first, 16u);
}

}  // namespace
}  // namespace vlm::test
