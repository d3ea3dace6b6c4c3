// Combining operand occurrences under a clause: pairs and exclusion in each
// direction, distances, the unit test and the ignored-character discount,
// in memory and through the operand files and combined temporaries with
// blocks of every size.
#include "controls/core/control_services.h"
#include "search/core/combine_results.h"
#include "search/core/statement_engine.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using search::Occurrence;

// A one-letter word at p: its record ends after its blank.
Occurrence at(std::uint64_t p) { return {{p, p + 2}}; }
Occurrence pair(std::uint64_t l, std::uint64_t r) { return {{l, l + 2}, {r, r + 2}}; }

// Two units: 0-99 and 100-199.
const std::vector<std::uint64_t> kUnitEnds{100, 200};

// No word is searched here: the operands are written straight into their files.
class NoWords : public search::QueryWordResults {
public:
    int RunWord(const std::string&) override { return 0; }
    std::vector<search::SearchRes>& results() override { return m_results; }
    std::uint32_t wordHits() const override { return 0; }
    void FinishStatement() override {}
    bool WriteArchive(bool) override { return true; }

private:
    std::vector<search::SearchRes> m_results;
};

// The engine over a temporary folder, with operands written as files.
struct DiskCombination {
    TempFolder folder;
    search::StatementSetup setup;
    NoWords words;
    search::SearchStateFlag state{search::kSearchRunning};
    search::SearchProgress progress;
    search::HitBooks books{2};
    CFileA results, positions;
    std::unique_ptr<search::StatementEngine> engine;

    DiskCombination(std::size_t block, const search::IgnoredCharMap* ignored) {
        setup.unitEnds = kUnitEnds;
        setup.books = 2;
        setup.operandBase = folder.file("operand");
        setup.combinedBase = folder.file("combined");
        setup.blockRecords = block;
        setup.ignoreDigits = ignored != nullptr;
        setup.ignored.library = ignored;
        engine = std::make_unique<search::StatementEngine>(setup, words, state, progress, books, results, positions);
    }
    void write(std::size_t first, std::size_t words, const std::vector<Occurrence>& list) {
        search::OperandFilesWriter out(setup.blockRecords);
        ASSERT_TRUE(out.create(setup.operandBase, first, words));
        for (const auto& o : list) out.add(o);
        out.finish();
    }
    std::vector<Occurrence> combined(std::size_t words) {
        search::CombinedFileReader in(setup.blockRecords);
        std::vector<Occurrence> out;
        if (!in.open(setup.combinedBase + ".tmp", words, false)) return out;
        for (std::uint64_t i = 0; i < in.size(); ++i) out.push_back(in.occurrence(i));
        return out;
    }
    void clause(const search::CombineClause& c, std::size_t left, std::size_t right) {
        engine->m_nWordBase = static_cast<std::uint32_t>(left);
        engine->m_nQueryWords = static_cast<std::uint32_t>(right);
        engine->m_nFirstOperandWords = static_cast<std::uint32_t>(c.firstOperandWords);
        engine->m_Condition = {c.kind, c.direction, static_cast<int>(c.distance), ""};
    }
};

TEST(CombineResults, Cases) {
    // Positions 20-25 are ignored characters (digits, signs, one-letter words).
    TempFolder folder;
    writeFile(folder.file("ignored"), std::string("\x00\x00\x0F\xC0", 4) + std::string(28, '\0'));
    search::IgnoredCharMap map;
    ASSERT_TRUE(map.open(folder.file("ignored")));
    search::IgnoredCharacters ignored;
    ignored.library = &map;

    const struct {
        const char* name;
        std::vector<Occurrence> left, right;
        search::CombineClause clause;
        bool ignore;
        std::vector<Occurrence> expected;
    } cases[] = {
        {"pair before, too far", {at(20)}, {at(10)}, {0, 1, 5, 1}, false, {}},
        {"pair before, within", {at(20)}, {at(10)}, {0, 1, 10, 1}, false, {pair(20, 10)}},
        {"pair after", {at(10)}, {at(15)}, {0, 2, 5, 1}, false, {pair(10, 15)}},
        {"either side: 5 before and 8 after give two pairs, the after pair first", {at(50)}, {at(43), at(60)},
         {0, 0, 10, 1}, false, {pair(50, 60), pair(50, 43)}},
        {"either side, merged by left start", {at(10), at(30)}, {at(5), at(15)}, {0, 0, 5, 1}, false,
         {pair(10, 15), pair(10, 5)}},
        {"pair with no right occurrence", {at(10)}, {}, {0, 0, 5, 1}, false, {}},
        {"pair across a unit end", {at(95)}, {at(101)}, {0, 2, 5, 1}, false, {}},
        {"right occurrence whose nearest left lies in the next unit", {at(101)}, {at(97)}, {0, 1, 5, 1}, false, {}},
        {"gap 15 with 6 ignored characters is 9, within 10", {at(10)}, {at(27)}, {0, 2, 10, 1}, true, {pair(10, 27)}},
        {"gap 15 without the option", {at(10)}, {at(27)}, {0, 2, 10, 1}, false, {}},
        {"gap beyond 200 above the distance is not discounted", {at(10)}, {at(227)}, {0, 2, 10, 1}, true, {}},
        {"several lefts near one right", {at(10), at(12), at(14)}, {at(17)}, {0, 2, 5, 1}, false,
         {pair(10, 17), pair(12, 17), pair(14, 17)}},
        {"exclusion before, same unit: dropped", {at(50)}, {at(45)}, {1, 1, 5, 1}, false, {}},
        {"exclusion before, right in the previous unit: kept", {at(101)}, {at(97)}, {1, 1, 5, 1}, false, {at(101)}},
        {"exclusion before", {at(10), at(30)}, {at(5)}, {1, 1, 5, 1}, false, {at(30)}},
        {"exclusion after, kind 2 as kind 1", {at(10), at(30)}, {at(15)}, {2, 2, 5, 1}, false, {at(30)}},
        {"exclusion either side keeps what both sides keep", {at(10), at(30), at(50)}, {at(5), at(34)}, {1, 0, 5, 1},
         false, {at(50)}},
        {"exclusion with no right occurrence keeps all", {at(10), at(30)}, {}, {1, 0, 5, 1}, false, {at(10), at(30)}},
        {"exclusion across a unit end keeps", {at(97)}, {at(101)}, {1, 2, 5, 1}, false, {at(97)}},
        {"clause that did not parse", {at(10)}, {at(12)}, {-1, -1, 5, 1}, false, {}},
    };
    for (const auto& c : cases) {
        search::CombineContext context{kUnitEnds, {}, {}, nullptr};
        if (c.ignore)
            context.discount = [&](std::int64_t d, std::uint64_t a, std::uint64_t b) { return search::DistanceCheck(d, a, b, ignored, vlm::controls::internalError); };
        EXPECT_EQ(search::CombineResults(c.left, c.right, c.clause, context), c.expected) << c.name;

        // The same through the files, whatever the block size.
        for (const std::size_t block : {1u, 2u, 3u, 10000u}) {
            DiskCombination disk(block, c.ignore ? &map : nullptr);
            disk.write(0, 1, c.left);
            if (!c.right.empty()) disk.write(1, 1, c.right);  // a missing right file is an empty operand
            disk.clause(c.clause, 1, 1);
            disk.engine->CombineResults(true);
            EXPECT_EQ(disk.combined(search::combinedWords(c.clause.kind, 1, 1)), c.expected) << c.name << ", block " << block;
            EXPECT_EQ(disk.engine->m_combineEnd == search::CombineEnd::EmptyRight, c.clause.kind == 0 && c.right.empty())
                << c.name;
        }
    }
}

TEST(CombineResults, AfterPassMeasuresFromTheFirstOperandsLastWord) {
    // Left occurrences of two words (first operand "x y"), then a third from an
    // earlier clause far away; the distance counts from y.
    const std::vector<Occurrence> left{{{10, 12}, {12, 14}, {60, 62}}};
    const search::CombineContext context{kUnitEnds, {}, {}, nullptr};
    const auto out = search::CombineResults(left, {at(16)}, {0, 2, 2, 2}, context);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 4u);
    EXPECT_EQ(out[0][3].first, 16u);
}

TEST(CombineResults, TwoPairClausesCarryTheWordsOfAllThreeOperands) {
    // x at 10 and 40; y at 14 and 80; z at 18 and 44. "x near y" keeps (10, 14);
    // then "near z" within 6 after x keeps (10, 14, 18).
    for (const std::size_t block : {1u, 10000u}) {
        DiskCombination disk(block, nullptr);
        disk.write(0, 1, {at(10), at(40)});
        disk.write(1, 1, {at(14), at(80)});
        disk.clause({0, 0, 5, 1}, 1, 1);
        ASSERT_EQ(disk.engine->CombineResults(false), 1);
        disk.write(2, 1, {at(18), at(44)});
        disk.clause({0, 2, 6, 1}, 2, 1);
        ASSERT_EQ(disk.engine->CombineResults(true), 1);
        EXPECT_EQ(disk.combined(3), (std::vector<Occurrence>{{{10, 12}, {14, 16}, {18, 20}}})) << block;
    }
}

TEST(CombineResults, TheFirstRightOccurrenceKeepsEveryPairSharingALeftStart) {
    // Left: (a 3, b 6) and (a 3, b 9) from an earlier pair clause; c at 0 just
    // before both. Later right occurrences keep the skip of a pair already written.
    const std::vector<Occurrence> left{pair(3, 6), pair(3, 9)};
    const search::CombineContext context{kUnitEnds, {}, {}, nullptr};
    const auto out = search::CombineResults(left, {at(0)}, {0, 1, 5, 1}, context);
    EXPECT_EQ(out, (std::vector<Occurrence>{{{3, 5}, {6, 8}, {0, 2}}, {{3, 5}, {9, 11}, {0, 2}}}));
    for (const std::size_t block : {1u, 10000u}) {
        DiskCombination disk(block, nullptr);
        disk.write(0, 2, left);
        disk.write(2, 1, {at(0)});
        disk.clause({0, 1, 5, 1}, 2, 1);
        ASSERT_EQ(disk.engine->CombineResults(true), 1);
        EXPECT_EQ(disk.combined(3), out) << block;
    }
}

TEST(CombinedFile, GroupsHoldTheirWordsOneAfterTheOther) {
    TempFolder folder;
    search::CombinedFileWriter out(2);
    ASSERT_TRUE(out.create(folder.file("c"), 2));
    for (std::uint64_t i = 0; i < 3; ++i) out.add(pair(10 * i, 10 * i + 5));
    out.finish();
    // Group of two (x0 x1 y0 y1), then a group of one (x2 y2).
    const std::string bytes = readFile(folder.file("c"));
    ASSERT_EQ(bytes.size(), 6u * 16);
    const auto firstAt = [&](std::size_t record) { return static_cast<unsigned char>(bytes[record * 16]); };
    EXPECT_EQ((std::vector<int>{firstAt(0), firstAt(1), firstAt(2), firstAt(3), firstAt(4), firstAt(5)}),
              (std::vector<int>{0, 10, 5, 15, 20, 25}));
    search::CombinedFileReader in(2);
    ASSERT_TRUE(in.open(folder.file("c"), 2));
    ASSERT_EQ(in.size(), 3u);
    EXPECT_EQ(in.occurrence(2), pair(20, 25));
    EXPECT_EQ(in.occurrence(0), pair(0, 5));
}

}  // namespace
}  // namespace vlm::test
