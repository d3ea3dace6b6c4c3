// Result file, hit-position file, search-range intervals and the building
// of records from occurrences.
#include "platform/le_bytes.h"
#include "search/core/result_builder.h"
#include "search/core/result_files.h"
#include "search/core/search_range.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using search::HitBooks;
using search::ResultBuilder;
using search::SearchHitRec;
using search::tarray;

// Each value becomes four bytes through appendU32, in the order given.
std::string u32s(std::initializer_list<std::uint32_t> values) {
    std::string b;
    for (auto v : values) appendU32(b, v);
    return b;
}

// Two books, so six units: main 1-2 at 0-9 and 10-19, footnotes 3-4 at 20-24
// and 25-29, commentary 5-6 at 30-39 and 40-49.
const std::vector<std::uint64_t> kEnds{10, 20, 25, 30, 40, 50};

// Every unit becomes one whole interval, prepared as the builder expects.
std::vector<tarray> everything() {
    std::vector<tarray> r;
    for (std::uint32_t u = 1; u <= kEnds.size(); ++u) r.push_back(search::wholeUnit(u, kEnds));
    return search::prepareSearchRange(r, kEnds);
}

TEST(SearchRange, Preparation) {
    const struct {
        const char* name;
        std::vector<tarray> in, expected;
    } cases[] = {
        {"whole unit ends at its last character", {search::wholeUnit(2, kEnds)}, {{2, 10, 19}}},
        {"overlapping intervals of one unit merge", {{1, 5, 8}, {1, 2, 6}}, {{1, 2, 8}}},
        {"touching intervals stay two", {{1, 2, 4}, {1, 5, 8}}, {{1, 2, 4}, {1, 5, 8}}},
        {"named range inside a whole unit merges", {{3, 21, 22}, search::wholeUnit(3, kEnds)}, {{3, 20, 24}}},
        {"clamped to the unit", {{2, 0, 99}}, {{2, 10, 19}}},
        {"outside its unit or of no unit: left out", {{2, 30, 40}, {0, 0, 5}, {7, 0, 5}}, {}},
        {"different units never merge", {{1, 8, 9}, {2, 10, 12}}, {{1, 8, 9}, {2, 10, 12}}},
    };
    // Here intervals hold inclusive ends. Unit 2's 0-99 is clamped to 10-19, and an interval
    // outside its unit, or of unit 0, or of unit 7 where only six units exist, is dropped.
    for (const auto& c : cases) EXPECT_EQ(search::prepareSearchRange(c.in, kEnds), c.expected) << c.name;

    const std::vector<tarray> some{{1, 2, 8}, {4, 25, 29}};
    // Intervals survive a round trip to bytes, and three extra trailing bytes do not change what
    // is parsed.
    EXPECT_EQ(search::parseRangeIntervals(search::rangeIntervalBytes(some) + "xyz"), some);
}

struct BuildCase {
    const char* name;
    std::vector<tarray> range;  // empty: every unit whole
    std::vector<std::vector<std::uint64_t>> occurrences;
    std::vector<SearchHitRec> records;       // with statement 0
    std::vector<std::uint32_t> positions;
    std::uint32_t books;
};

// Records hold unit, hits, statement, positions per hit and a byte offset into the positions. In
// the first case, unit 1 holds 3 and 9, unit 3 holds 22, and unit 5 holds 31 and 35. These are
// stored as 3, 9, 2, 1, 5, relative to units starting at 0, 20 and 30.
TEST(ResultBuilder, BuildsRecordsPerUnit) {
    const BuildCase cases[] = {
        {"one word in three units of one book", {}, {{3}, {9}, {22}, {31}, {35}},
         {{1, 2, 0, 1, 0}, {3, 1, 0, 1, 8}, {5, 2, 0, 1, 12}}, {3, 9, 2, 1, 5}, 1},
        {"the last character of a unit is in range", {}, {{19}}, {{2, 1, 0, 1, 0}}, {9}, 1},
        {"hit outside every interval", {{2, 12, 14}}, {{3}, {11}, {15}}, {}, {}, 0},
        {"range ends before the hits", {{1, 0, 4}}, {{6}, {7}}, {}, {}, 0},
        {"two-word occurrence crossing a unit is dropped", {}, {{8, 10}, {12, 14}}, {{2, 1, 0, 2, 0}}, {2, 4}, 1},
        {"both books", {}, {{1, 4}, {11, 12}}, {{1, 1, 0, 2, 0}, {2, 1, 0, 2, 8}}, {1, 4, 1, 2}, 2},
    };
    for (const auto& c : cases) {
        // An empty case range means every unit whole; otherwise the case's intervals are prepared
        // first.
        const std::vector<tarray> range = c.range.empty() ? everything() : search::prepareSearchRange(c.range, kEnds);
        HitBooks books(2);
        search::SearchStateFlag state{search::kSearchRunning};
        // Every occurrence of a case has as many positions as its first one.
        const std::uint32_t perHit = static_cast<std::uint32_t>(c.occurrences.front().size());
        ResultBuilder b(kEnds, range, 0, perHit, 0, books, state);
        for (const auto& o : c.occurrences)
            if (b.Add(o) == ResultBuilder::Step::Ended) break;
        // After Finish, the records and positions are read. In the crossing case, 8 and 10 lie in
        // units 1 and 2, so only 12 and 14 are kept, as 2 and 4 in unit 2.
        b.Finish();
        EXPECT_EQ(b.records, c.records) << c.name;
        std::string expected;
        for (auto p : c.positions) appendU32(expected, p);
        EXPECT_EQ(b.positions, expected) << c.name;
        // statementBooks counts the books with a hit: units 1 and 2 are books 1 and 2, while units
        // 1, 3 and 5 all belong to book 1.
        EXPECT_EQ(books.statementBooks, c.books) << c.name;
    }
}

TEST(ResultBuilder, StopAtAUnitChangeKeepsNoRecord) {
    HitBooks books(2);
    search::SearchStateFlag state{search::kSearchRunning};
    const auto range = everything();
    ResultBuilder b(kEnds, range, 0, 1, 0, books, state);
    EXPECT_EQ(b.Add({1}), ResultBuilder::Step::Kept);
    state = search::kSearchStop;
    EXPECT_EQ(b.Add({2}), ResultBuilder::Step::Kept);  // same unit: no test
    // The stop is seen when 11 moves the build to unit 2, and the unit 1 record under way is not
    // kept.
    EXPECT_EQ(b.Add({11}), ResultBuilder::Step::Stopped);
    EXPECT_TRUE(b.records.empty());
}

// Two statements over the six units: "x" with hits in units 1 and 2, then a
// two-word phrase with one hit in unit 4 (book 2). The same book counts once
// in the header and once per statement.
TEST(ResultFiles, TwoStatementsAsStored) {
    HitBooks books(2);
    search::SearchStateFlag state{search::kSearchRunning};
    const auto range = everything();
    books.StartStatement();
    ResultBuilder first(kEnds, range, 0, 1, 0, books, state);
    first.Add({4});
    first.Add({13});
    first.Finish();
    EXPECT_EQ(books.statementBooks, 2u);
    books.StartStatement();
    // Its positions start after the first statement's bytes, so the position base is their size,
    // 8.
    ResultBuilder second(kEnds, range, 1, 2, first.positions.size(), books, state);
    second.Add({26, 28});
    second.Finish();
    EXPECT_EQ(books.statementBooks, 1u);
    // StartStatement starts the per-statement count afresh, while runBooks keeps books 1 and 2
    // across both statements.
    EXPECT_EQ(books.runBooks, 2u);

    auto records = first.records;
    records.insert(records.end(), second.records.begin(), second.records.end());
    // The hits total 2 from the first statement and 1 from the second.
    const search::SearchResultHeader header{1.5f, 0, first.statementHits + second.statementHits, books.runBooks};
    const std::string result = search::resultHeaderBytes(header) + search::hitRecordBytes(records);
    const std::string positions = first.positions + second.positions;

    const std::string expectedResult = std::string("\x00\x00\xC0\x3F", 4) + u32s({0, 3, 2}) +
                                       u32s({1}) + std::string(1, '\0') + u32s({1, 0, 1, 0}) +
                                       u32s({2}) + std::string(1, '\0') + u32s({1, 0, 1, 4}) +
                                       u32s({4}) + std::string(1, '\0') + u32s({1, 1, 2, 8});
    EXPECT_EQ(result, expectedResult);
    // The values 4 and 3 are the first statement's hits, with 13 less unit 2's start of 10 giving
    // 3. The values 1 and 3 are the phrase's words at 26 and 28 in unit 4, which starts at 25.
    EXPECT_EQ(positions, u32s({4, 3, 1, 3}));

    // The parse is given the positions' size so it can check each record's bytes against it.
    const auto parsed = search::parseResultFile(result, positions.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->records, records);
    EXPECT_FLOAT_EQ(parsed->header.elapsedSeconds, 1.5f);
}

TEST(ResultFiles, DamagedFilesAreRefused) {
    const std::string header = search::resultHeaderBytes({});
    // A header cut to 15 bytes is refused. The full one, 16 bytes by the expected layout above,
    // parses with no records.
    EXPECT_FALSE(search::parseResultFile(header.substr(0, 15), 0));
    ASSERT_TRUE(search::parseResultFile(header, 0));
    EXPECT_TRUE(search::parseResultFile(header, 0)->records.empty());
    const struct {
        const char* name;
        SearchHitRec rec;
        std::uint64_t positionBytes;
    } cases[] = {
        {"block past the end", {1, 3, 0, 1, 0}, 8},
        {"offset past the end", {1, 1, 0, 1, 100}, 8},
        {"count product beyond 64 bits", {1, 0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0}, 1ull << 40},
    };
    // Each record on its own is refused. Three hits of one position at offset 0 need 12 bytes but
    // only 8 exist. Offset 100 lies past 8. Two counts near 2^32 give a byte count past 64 bits,
    // even against 2^40 bytes.
    for (const auto& c : cases)
        EXPECT_FALSE(search::parseResultFile(header + search::hitRecordBytes({c.rec}), c.positionBytes)) << c.name;
}

}  // namespace
}  // namespace vlm::test
