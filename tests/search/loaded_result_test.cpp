// The results window's engine: loading and checking a result, the rows of a
// book with their page texts, hit navigation, and the result backups.
#include "platform/le_bytes.h"
#include "app/core/library_data.h"
#include "app/core/page_index.h"
#include "search/core/loaded_result.h"
#include "search/core/result_backup.h"
#include "search/core/statement_list_file.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace vlm::search;
using vlm::appendU32;
using vlm::LeReader;

// Each position is written as one 32-bit value with appendU32, so a record's byte offset of 4
// points at the second position.
std::string positionsOf(const std::vector<std::uint32_t>& values) {
    std::string b;
    for (const auto v : values) appendU32(b, v);
    return b;
}

// The header's hit count is the sum of the records' hits, so the header and the records agree
// unless a case cuts or extends the bytes afterwards.
std::string resultOf(const std::vector<SearchHitRec>& records, std::uint32_t books = 0) {
    SearchResultHeader h;
    h.hits = 0;
    for (const auto& r : records) h.hits += r.hits;
    h.books = books;
    return resultHeaderBytes(h) + hitRecordBytes(records);
}

// With 4 books, units 1 to 4 are the books' main texts (part 0), 5 to 8 are part 2 and 9 to 12 are
// part 1. For example, unit 9 maps to book 1, part 1. Units 0 and 13 map to book 0, and their part
// is not checked.
TEST(LoadedResult, UnitsMapToBooksAndParts) {
    const struct {
        std::uint32_t unit;
        int book, part;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {4, 4, 0}, {5, 1, 2}, {8, 4, 2}, {9, 1, 1}, {12, 4, 1}, {13, 0, 0}};
    for (const auto& c : cases) {
        const UnitPlace p = unitPlace(c.unit, 4);
        EXPECT_EQ(p.book, c.book) << c.unit;
        if (c.book) EXPECT_EQ(p.part, c.part) << c.unit;
    }
}

TEST(LoadedResult, BooksInBookOrderWhateverTheRecordOrder) {
    // Two statements: the second names book 1 after the first named books 3 and 2.
    const std::vector<SearchHitRec> records{
        {3, 1, 0, 1, 0}, {2 + 4, 1, 0, 1, 4}, {1, 2, 1, 1, 8}};
    LoadedResult r;
    ResultRefusal code{};
    // Success is a nullopt return. "F5012" is the name reported in a refusal of the result file.
    ASSERT_EQ(loadResult(resultOf(records), positionsOf({5, 6, 7, 8}), 4, r, "F5012", code), std::nullopt);
    // Books come out in ascending order even though the records name 3, then 2, then 1.
    EXPECT_EQ(r.Books(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.booksWithHits, 3u);
    // Entry b-1 holds book b's place in Books(); book 4, with no hits, has -1.
    EXPECT_EQ(r.bookHits, (std::vector<std::int32_t>{0, 1, 2, -1}));
}

TEST(LoadedResult, ResultsThatDoNotFitTogetherAreRefusedWhole) {
    // Both inputs empty, or a header alone, loads nothing but is not a refusal. A cut or extended
    // record, a record with zero hits, unit 0, and positions past the position bytes are Damaged.
    // Unit 13 lies past the 12 units of 4 books and gives UnitPastTable, but a header whose count
    // disagrees with the records gives Damaged first. The header takes 16 bytes and each record
    // 21.
    const struct {
        const char* what;
        std::string results;
        std::string positions;
        bool loaded;
        ResultRefusal code;
    } cases[] = {
        {"header only", resultOf({}), {}, false, ResultRefusal::None},
        {"empty beside empty hit positions, as a stopped search leaves them", {}, {}, false, ResultRefusal::None},
        {"emptied beside hit positions", {}, positionsOf({1}), false, ResultRefusal::Damaged},
        {"cut inside the header", resultOf({{1, 1, 0, 1, 0}}).substr(0, 10), positionsOf({1}), false, ResultRefusal::Damaged},
        {"a partial record", resultOf({}) + std::string(20, '\0'), {}, false, ResultRefusal::Damaged},
        {"cut inside its second record", resultOf({{1, 1, 0, 1, 0}, {2, 1, 0, 1, 4}}).substr(0, 16 + 21 + 9),
         positionsOf({1, 2}), false, ResultRefusal::Damaged},
        {"cut after its first record", resultOf({{1, 1, 0, 1, 0}, {2, 1, 0, 1, 4}}).substr(0, 16 + 21),
         positionsOf({1, 2}), false, ResultRefusal::Damaged},
        {"a header counting hits without records", resultOf({{1, 1, 0, 1, 0}}).substr(0, 16), positionsOf({1}), false,
         ResultRefusal::Damaged},
        {"grown by a record of zero bytes", resultOf({{1, 1, 0, 1, 0}}) + std::string(21, '\0'), positionsOf({1}),
         false, ResultRefusal::Damaged},
        {"a record without hits", resultOf({{1, 0, 0, 1, 0}}), positionsOf({1}), false, ResultRefusal::Damaged},
        {"unit past the unit table", resultOf({{13, 1, 0, 1, 0}}), positionsOf({1}), false, ResultRefusal::UnitPastTable},
        {"unit 0", resultOf({{0, 1, 0, 1, 0}}), positionsOf({1}), false, ResultRefusal::Damaged},
        {"a sound record, then one past the table", resultOf({{2, 1, 0, 1, 0}, {13, 1, 0, 1, 4}}), positionsOf({1, 2}),
         false, ResultRefusal::UnitPastTable},
        // The header counts the first record alone: damaged, whatever units it names.
        {"one past the table under a header counting other hits",
         resultOf({{13, 1, 0, 1, 0}}) + hitRecordBytes({{2, 1, 0, 1, 4}}), positionsOf({1, 2}), false,
         ResultRefusal::Damaged},
        {"hits past the position file", resultOf({{1, 3, 0, 1, 0}}), positionsOf({1, 2}), false, ResultRefusal::Damaged},
        {"offset past the position file", resultOf({{1, 1, 0, 1, 8}}), positionsOf({1, 2}), false, ResultRefusal::Damaged},
        {"hits without positions", resultOf({{1, 4000000000u, 0, 0, 0}}), {}, false, ResultRefusal::Damaged},
        {"a sound record", resultOf({{12, 1, 0, 2, 0}}), positionsOf({1, 2}), true, ResultRefusal::None},
    };
    for (const auto& c : cases) {
        LoadedResult r;
        ResultRefusal code{};
        const auto refused = loadResult(c.results, c.positions, 4, r, "F5012", code);
        // A refusal is returned exactly when the code is not None, and it names the given file
        // with a reason.
        EXPECT_EQ(refused.has_value(), c.code != ResultRefusal::None) << c.what;
        if (refused) {
            EXPECT_EQ(refused->file, "F5012") << c.what;
            EXPECT_FALSE(refused->reason.empty()) << c.what;
        }
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(!r.empty(), c.loaded) << c.what;
        // Any failed load leaves the result empty, with every book entry at -1, so a refused
        // result cannot be shown half loaded.
        if (!c.loaded) {
            // Empty and consistent: no record, no book with hits.
            EXPECT_TRUE(r.records.empty()) << c.what;
            EXPECT_EQ(r.booksWithHits, 0u) << c.what;
            EXPECT_EQ(r.bookHits, (std::vector<std::int32_t>(4, -1))) << c.what;
        }
    }
}

// Two books: units 1-2 their main texts (10 and 15 characters), 3 the first
// book's footnotes (none), 4 the second's (5), 5 and 6 their commentaries
// (none, 10).
TEST(LoadedResult, AResultThatDoesNotFitTheDataNamesTheFileAtFault) {
    // Cumulative unit ends give lengths of 10, 15, 0, 5, 0 and 10, matching the comment above.
    // Positions count from each unit's start, so position 9 is the last character of a
    // 10-character unit.
    const std::vector<std::uint64_t> unitEnds{10, 25, 25, 30, 30, 40};
    // Two statements, so statement index 2 lies past the list.
    const std::string statements = statementListBytes({"a", "b c"});
    const struct {
        const char* what;
        std::vector<SearchHitRec> records;
        std::vector<std::uint32_t> positions;
        std::string statements;
        const char* file;  // at fault; nullptr when the result fits
    } cases[] = {
        {"first and last character of units", {{1, 2, 0, 1, 0}, {6, 1, 1, 2, 8}}, {0, 9, 0, 9}, statements, nullptr},
        {"a hit at its unit's length", {{1, 1, 0, 1, 0}}, {10}, statements, "F5013"},
        {"a hit in a unit without text", {{3, 1, 0, 1, 0}}, {0}, statements, "F5013"},
        {"a phrase whose second word is past its unit", {{4, 1, 1, 2, 0}}, {1, 5}, statements, "F5013"},
        {"a flipped position", {{2, 1, 0, 1, 0}}, {~3u}, statements, "F5013"},
        {"a statement past the list", {{1, 1, 2, 1, 0}}, {1}, statements, "F5011"},
        {"no statement list", {{1, 1, 0, 1, 0}}, {1}, "", "F5011"},
        {"a list whose records are cut off", {{1, 1, 0, 1, 0}}, {1}, statements.substr(0, 4), "F5011"},
    };
    for (const auto& c : cases) {
        LoadedResult r;
        ResultRefusal code{};
        // Every case loads for 2 books (6 units). Only the check against the data can refuse it.
        ASSERT_EQ(loadResult(resultOf(c.records), positionsOf(c.positions), 2, r, "F5012", code), std::nullopt) << c.what;
        // The names are passed as result, text and statement list. The position faults blame
        // "F5013", and the statement faults blame "F5011".
        const auto refused = checkResultAgainstData(r, c.statements, unitEnds, {"F5012", "F5013", "F5011"});
        EXPECT_EQ(refused.has_value(), c.file != nullptr) << c.what;
        if (refused && c.file) {
            EXPECT_EQ(refused->file, c.file) << c.what;
            EXPECT_FALSE(refused->reason.empty()) << c.what;
        }
    }
}

// A book of three pages (labels "1", "2", "3" from 0, 100, 200; 300
// characters), footnotes on pages 0 and 2, one commentary entry on page 1.
struct PagesFixture {
    vlm::LibraryData data;
    CPageA pages{data};
    PagesFixture() {
        // Part 0 is the main text (300 characters), part 2 the footnotes (50) and part 1 the
        // commentary (40), matching the part numbers of unitPlace.
        pages.m_nPart0Length = 300;
        pages.m_nPart2Length = 50;
        pages.m_nPart1Length = 40;
        pages.m_aPages = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
        pages.m_nPages = 3;
        pages.m_aLabels = {"1", "2", "3"};
        // Each footnote entry names a page and its start in the footnote text. Page 0's footnotes
        // start at 0 and page 2's at 20, so footnote position 30 belongs to page 2.
        pages.m_aFootnotes = {{0, 0, 0}, {2, 20, 0}};
        pages.m_aCommentaries = {{1, 0, 0}};
    }
};

TEST(LoadedResult, HitsOfABookByMainPositionWithTheirPageTexts) {
    PagesFixture f;
    // Book 2 of 3: main text unit 2, footnotes unit 5, commentary unit 8.
    const std::vector<SearchHitRec> records{
        {2, 2, 0, 1, 0},   // main text at 150 and 10
        {5, 2, 0, 1, 8},   // footnotes at 5 (page 1's entry) and 30 (page 3's)
        {8, 1, 1, 2, 16},  // commentary, a two-word hit at 7 and 9
        {1, 1, 1, 1, 24},  // another book
    };
    LoadedResult r;
    ResultRefusal code{};
    ASSERT_EQ(loadResult(resultOf(records), positionsOf({150, 10, 5, 30, 7, 9, 3}), 3, r, "F5012", code), std::nullopt);
    // Book 2 of 3, with the suffixes appended to page labels for footnote and commentary rows. The
    // record for unit 1 belongs to book 1 and gives no row.
    const BookHits hits = collectBookHits(r, 2, 3, {&f.pages, " (f)", " (c)"});
    ASSERT_EQ(hits.rows.size(), 5u);
    const struct {
        std::uint32_t main, part;
        int partOf;
        const char* page;
    } expected[] = {
        {10, 10, 0, "1"},
        // The footnote of page 1 stands at the start of page 2.
        {100, 5, 2, "1 (f)"},
        // The commentary of page 2: the last character before page 3.
        {150, 150, 0, "2"},
        {199, 7, 1, "2 (c)"},
        // A footnote of the last page: the main text's last character.
        {299, 30, 2, "3 (f)"},
    };
    // Rows are ordered by main position. Footnote and commentary hits get the main position of
    // their page, as the expected rows show.
    for (std::size_t i = 0; i < hits.rows.size(); ++i) {
        EXPECT_EQ(hits.rows[i].mainPos, expected[i].main) << i;
        EXPECT_EQ(hits.rows[i].partPos, expected[i].part) << i;
        EXPECT_EQ(hits.rows[i].part, expected[i].partOf) << i;
        EXPECT_EQ(hits.pageTexts[i], expected[i].page) << i;
    }
    // positions is indexed by part: 0 main, 1 commentary, 2 footnotes, each in ascending order.
    EXPECT_EQ(hits.positions[0], (std::vector<std::int32_t>{10, 150}));
    EXPECT_EQ(hits.positions[1], (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(hits.positions[2], (std::vector<std::int32_t>{5, 30}));
    // Statement 1 appears in book 2 only through the one commentary hit. Statement 0 has 2 main
    // and 2 footnote hits, which gives 4.
    EXPECT_EQ(statementHitsInBook(r.records, 1, 2, 3), 1u);
    EXPECT_EQ(statementHitsInBook(r.records, 0, 2, 3), 4u);
}

TEST(LoadedResult, StatementTextsAndTheirDamage) {
    const std::string list = statementListBytes({"one", "two"});
    // The text comes back with a trailing space and error 0.
    EXPECT_EQ(statementText(list, 1).text, "two ");
    EXPECT_EQ(statementText(list, 1).error, 0);
    // Index 2 lies past a list of two, giving error 866.
    EXPECT_EQ(statementText(list, 2).error, 866);
    std::string emptyText = list;
    // Statement 0's length becomes 0.
    emptyText.replace(8, 4, std::string(4, '\0'));
    EXPECT_EQ(statementText(emptyText, 0).error, 875);
    std::string outside = list;
    // The bytes at offset 4 take a value far beyond the list, and the read is refused with the
    // same error as a zero length.
    outside.replace(4, 4, std::string("\xff\xff\0\0", 4));
    EXPECT_EQ(statementText(outside, 0).error, 875);
}

TEST(LoadedResult, NextAndPreviousHitInListOrder) {
    // Rows (main, part): two hits at the same place, then a commentary hit.
    const std::vector<HitPlace> rows{{10, 10}, {20, 20}, {20, 20}, {30, 5}, {40, 40}};
    const struct {
        const char* what;
        bool next;
        int cur;
        HitPlace current, view;
        int row;
    } cases[] = {
        {"on the hit: the next row", true, 0, {10, 10}, {10, 10}, 1},
        {"equal places are skipped", true, 1, {20, 20}, {20, 20}, 3},
        {"the last row has no next", true, 4, {40, 40}, {40, 40}, -1},
        {"moved away: the first row after the view", true, 0, {10, 10}, {25, 25}, 4},
        {"moved past every hit", true, 0, {10, 10}, {50, 50}, -1},
        {"previous skips equal places", false, 2, {20, 20}, {20, 20}, 0},
        {"previous at row 0", false, 0, {10, 10}, {10, 10}, -1},
        {"previous with no row selected", false, -1, {10, 10}, {10, 10}, -1},
        {"moved away: the last row before the view", false, 4, {40, 40}, {35, 35}, 3},
    };
    // When the view still equals the current hit, the search moves from the current row. Otherwise
    // it starts from the view's place. Row 3 at (30,5) is not counted as after a view at (25,25),
    // so the comparison does not go by main position alone.
    for (const auto& c : cases) {
        const int row = c.next ? nextHitRow(rows, c.cur, c.current, c.view) : prevHitRow(rows, c.cur, c.current, c.view);
        EXPECT_EQ(row, c.row) << c.what;
    }
}

TEST(ResultBackup, AFreshIndexIsReadBackAndForeignOnesRefused) {
    vlm::BackupIndex index;
    index.stamp = "20120404";
    const std::string fresh = vlm::BackupIndexBytes(index);
    // The reader's minimum: a cancelled first backup leaves a usable index.
    EXPECT_EQ(fresh.size(), vlm::kBackupIndexMinimum);
    EXPECT_EQ(LeReader(fresh, 1024).u32(), 0u);
    vlm::BackupIndex read;
    EXPECT_EQ(vlm::ParseBackupIndex(fresh, "20120404", read), vlm::BackupIndexRead::Read);

    index.counter = "A7";
    index.entries = {{"first", "/x/SRCA6.ARS"}, {"first", "/x/SRCA7.ARS"}};
    const std::string two = vlm::BackupIndexBytes(index);
    ASSERT_EQ(vlm::ParseBackupIndex(two, "20120404", read), vlm::BackupIndexRead::Read);
    EXPECT_EQ(read.counter, "A7");
    EXPECT_EQ(read.entries, index.entries);

    std::string old = two;
    old.replace(0, 8, "20120312");
    // Another stamp in the file is still read under the reader's stamp. Reading under a different
    // reader stamp gives OtherVersion.
    EXPECT_EQ(vlm::ParseBackupIndex(old, "20120404", read), vlm::BackupIndexRead::Read);
    EXPECT_EQ(vlm::ParseBackupIndex(two, "20130101", read), vlm::BackupIndexRead::OtherVersion);
    // The first 1024 bytes alone are TooShort. Losing three bytes off the end, or a huge value at
    // byte 1024, is Damaged.
    EXPECT_EQ(vlm::ParseBackupIndex(two.substr(0, 1024), "20120404", read), vlm::BackupIndexRead::TooShort);
    EXPECT_EQ(vlm::ParseBackupIndex(two.substr(0, two.size() - 3), "20120404", read), vlm::BackupIndexRead::Damaged);
    std::string huge = two;
    huge.replace(1024, 4, "\xff\xff\xff\x0f");
    EXPECT_EQ(vlm::ParseBackupIndex(huge, "20120404", read), vlm::BackupIndexRead::Damaged);
}

TEST(ResultBackup, ArchiveHoldsTheThreeFilesAndIsFoundInAnyCase) {
    // The three sizes (5, 2 and 1) come first as 32-bit values, then the three contents in the
    // same order: 12 + 8 = 20 bytes.
    EXPECT_EQ(resultArchiveBytes("RRRRR", "PP", "S"), std::string("\x05\0\0\0\x02\0\0\0\x01\0\0\0RRRRRPPS", 20));
    // The archive name is the folder, "SRC", the counter, then ".ARS".
    EXPECT_EQ(resultArchivePath("/b/", "1"), "/b/SRC1.ARS");
    vlm::test::TempFolder folder;
    const std::string dir = folder.path() + "/";
    EXPECT_FALSE(resultArchivesExist(dir));
    std::ofstream(dir + "SRCX.txt") << "x";
    // A file with the SRC prefix but another extension is not counted as an archive.
    EXPECT_FALSE(resultArchivesExist(dir));
    std::ofstream(dir + "SRC1.ARS") << "x";
    EXPECT_TRUE(resultArchivesExist(dir));
}

}  // namespace
