// Whole search runs over a small library written here: the statement list,
// result and hit-position files a run leaves, byte for byte, and statements
// with conditions run through the operand and combined temporaries.
#include "platform/le_bytes.h"
#include "app/core/data_file_entries.h"
#include "search/core/library_search.h"
#include "search/core/result_files.h"
#include "search/core/statement_list_file.h"
#include "tests/app/library_fixture.h"
#include "tools/builder/code_page.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/resource.h>

namespace vlm::test {
namespace {

using builder::BookCorpus;
using builder::CorpusBook;

CorpusBook book(const std::string& title, const std::string& main, const std::string& commentary = "") {
    CorpusBook b;
    b.fields[1] = title;
    b.fields[3] = "0";
    b.fields[5] = "0";
    b.fields[6] = "0";
    b.parts[builder::kMainText] = main;
    b.pages = {{"1", 0}};
    if (!commentary.empty()) {
        b.parts[builder::kCommentary] = commentary;
        b.commentaries = {{0, 0}};
    }
    return b;
}

// Units (three books): 1 "ab cd ab" at 0-7, 2 "cd ab cd" at 8-15, 3 (the
// personal book) "ab ab" at 16-20, units 4-6 (footnotes) empty, 7 the first
// book's commentary "cd ab" at 21-25, units 8 and 9 empty.
BookCorpus smallCorpus() {
    BookCorpus c;
    c.library = {book("One", "ab cd ab", "cd ab"), book("Two", "cd ab cd")};
    c.personal = {book("Mine", "ab ab")};
    return c;
}

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

std::string tok(const std::string& text) { return search::kTokenOpen + text + search::kTokenClose; }

// A statement with a condition as the conditions dialog writes it, with the
// sample library's English keywords.
std::string condition(const std::string& first, const std::vector<std::string>& clauses) {
    std::string s = tok(" " + first + " ");
    for (std::size_t i = 0; i < clauses.size(); ++i) s += (i ? "+" : "") + clauses[i];
    return s + " ";
}
std::string clause(const std::string& keyword, const std::string& operand, int distance, const std::string& direction) {
    return "with" + tok(keyword) + tok(" " + operand + " ") + "within" + tok(std::to_string(distance)) + "chars" +
           tok(direction);
}

struct SmallLibrary {
    BookCorpus corpus;
    LoadedLibrary built{&corpus};
    search::LibrarySearch library;

    explicit SmallLibrary(BookCorpus c = smallCorpus()) : corpus(std::move(c)) {
        std::string error;
        if (!library.Open(built.folder.path(), error)) throw std::runtime_error(error);
    }
    search::SearchRunOutcome run(const std::vector<std::string>& statements, std::vector<search::tarray> range = {}) {
        writeFile(library.files().statements + ".tmp", search::statementListBytes(statements));
        search::LibrarySearchOptions options;
        options.archiveLimitMB = 0;
        library.Prepare(range.empty() ? library.WholeLibrary() : range, options);
        search::SearchRunHooks hooks;
        hooks.clock = [] { return 0.0; };
        return library.Run({}, hooks);
    }
    std::string entry(int n) { return readFile(library.tables.FilePath(n)); }
    std::vector<search::StatementRec> counts() { return search::parseStatementList(entry(95))->records; }
    std::vector<search::SearchHitRec> records() {
        return search::parseResultFile(entry(96), entry(97).size())->records;
    }
};

class StatementRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared = new SmallLibrary; }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }
    static SmallLibrary* shared;
};
SmallLibrary* StatementRun::shared = nullptr;

TEST_F(StatementRun, TwoStatementsLeaveTheHandComputedFiles) {
    SmallLibrary& lib = *shared;
    ASSERT_EQ(lib.library.setup.unitEnds, (std::vector<std::uint64_t>{8, 16, 21, 21, 21, 21, 26, 26, 26}));
    const auto outcome = lib.run({"ab", "cd ab "});
    ASSERT_EQ(outcome.end, search::SearchRunOutcome::End::Completed);
    EXPECT_EQ(outcome.message, 0);

    // "ab": units 1 (0, 6), 2 (3), 3 (0, 3), 7 (3): 6 hits in 3 books.
    // "cd ab": units 1 (3 6), 2 (0 3), 7 (0 3): 3 hits in 2 books.
    EXPECT_EQ(hex(lib.entry(95)),
              "02000000"
              // text offset, length, hits, books
              "24000000" "03000000" "06000000" "03000000"
              "27000000" "06000000" "03000000" "02000000"
              "616220" "636420616220");
    EXPECT_EQ(hex(lib.entry(96)),
              "00000000" "00000000" "09000000" "03000000"
              // unit, reserved, hits, statement, positions per hit, offset
              "01000000" "00" "02000000" "00000000" "01000000" "00000000"
              "02000000" "00" "01000000" "00000000" "01000000" "08000000"
              "03000000" "00" "02000000" "00000000" "01000000" "0c000000"
              "07000000" "00" "01000000" "00000000" "01000000" "14000000"
              "01000000" "00" "01000000" "01000000" "02000000" "18000000"
              "02000000" "00" "01000000" "01000000" "02000000" "20000000"
              "07000000" "00" "01000000" "01000000" "02000000" "28000000");
    EXPECT_EQ(hex(lib.entry(97)),
              "00000000" "06000000" "03000000" "00000000" "03000000" "03000000"
              "03000000" "06000000" "00000000" "03000000" "00000000" "03000000");
    EXPECT_FALSE(std::filesystem::exists(lib.library.files().results + ".tmp"));
}

// Positions of the records of one statement, record by record.
std::vector<std::vector<std::uint32_t>> positionsOf(SmallLibrary& lib, std::uint32_t statement) {
    const std::string positions = lib.entry(97);
    std::vector<std::vector<std::uint32_t>> out;
    for (const auto& r : lib.records()) {
        if (r.statement != statement) continue;
        out.emplace_back();
        for (std::uint32_t i = 0; i < r.hits * r.positionsPerHit; ++i) out.back().push_back(LeReader(positions, r.offset + 4 * i).u32());
    }
    return out;
}

TEST_F(StatementRun, StatementsWithConditions) {
    // ab at 0, 6, 11, 16, 19, 24; cd at 3, 8, 14, 21 (units 1: 0-7, 2: 8-15, 3: 16-20, 7: 21-25).
    using Counts = std::vector<std::pair<std::uint32_t, std::uint32_t>>;  // hits, books per statement
    const struct {
        const char* name;
        std::vector<std::string> statements;
        Counts counts;
    } cases[] = {
        {"pairs either side, distance 0", {condition("cd", {clause("near", "ab", 0, "either side")})}, {{5, 2}}},
        {"a pair clause whose operand never occurs ends only its statement",
         {condition("cd", {clause("near", "zz", 0, "either side")}), "ab"}, {{0, 0}, {6, 3}}},
        {"exclusion either side", {condition("ab", {clause("not near", "cd", 0, "either side")})}, {{2, 1}}},
        {"kind 2 excludes like kind 1", {condition("ab", {clause("with prefix forms", "cd", 0, "either side")})}, {{2, 1}}},
        {"a '+' inside an operand does not split the clause",
         {condition("ab", {clause("not near", "c+d", 0, "either side")})}, {{6, 3}}},
        {"first operand without occurrence", {condition("zz", {clause("near", "ab", 5, "either side")}), "cd"},
         {{0, 0}, {4, 2}}},
        {"phrase within a distance", {tok(" cd ab ") + "with" + tok("in phrase within") + "within" + tok("0") + "chars "},
         {{3, 2}}},
        {"clause that does not parse", {condition("ab", {"with" + tok("near") + tok(" cd ")})}, {{0, 0}}},
        {"two pair clauses", {condition("cd", {clause("near", "ab", 0, "after"), clause("near", "ab", 0, "before")})},
         {{1, 1}}},
        {"a phrase as first operand", {condition("ab cd", {clause("near", "ab", 0, "either side")})}, {{1, 1}}},
        // "ab cd" at (0, 3), (11, 14) and, as an operand, also at (6, 8) across
        // the first unit's end: cd 3 has it right after, cd 8 has (11, 14).
        {"a phrase excluded", {condition("cd", {clause("not near", "ab cd", 0, "either side")})}, {{2, 2}}},
        {"a later phrase operand with a word that never occurs leaves no earlier clause's files in its place",
         {condition("cd", {clause("not near", "ab", 0, "before"), clause("near", "ab zz", 0, "either side")})}, {{0, 0}}},
    };
    // Blocks of one record read the same occurrences as blocks of ten thousand.
    for (const std::size_t block : {1u, 10000u}) {
        for (const auto& c : cases) {
            shared->library.setup.blockRecords = block;
            const auto outcome = shared->run(c.statements);
            EXPECT_EQ(outcome.end, search::SearchRunOutcome::End::Completed) << c.name;
            Counts got;
            for (const auto& r : shared->counts()) got.push_back({r.hits, r.books});
            EXPECT_EQ(got, c.counts) << c.name << ", block " << block;
            // No temporary of a statement is left behind.
            for (const auto& base : {shared->library.setup.operandBase + ".0", shared->library.setup.combinedBase + ".tmp"})
                EXPECT_FALSE(std::filesystem::exists(base)) << c.name << ' ' << base;
        }
    }

    shared->library.setup.blockRecords = search::kBlockRecords;

    // Pairs are the first operand's words, then the clause's: merged by the
    // left start, the pair with the right occurrence after first.
    shared->run({condition("cd", {clause("near", "ab", 0, "either side")})});
    EXPECT_EQ(positionsOf(*shared, 0), (std::vector<std::vector<std::uint32_t>>{{3, 6, 3, 0}, {0, 3, 6, 3}, {0, 3}}));
    shared->run({condition("cd", {clause("near", "ab", 0, "after"), clause("near", "ab", 0, "before")})});
    EXPECT_EQ(shared->records().at(0).positionsPerHit, 3u);
    EXPECT_EQ(positionsOf(*shared, 0), (std::vector<std::vector<std::uint32_t>>{{3, 6, 0}}));
}

// "aa near bb" keeps two pairs that share aa's start; a second clause "near
// cc" whose first occurrence lies before them keeps both.
TEST(StatementRunTwoNearClauses, PairsSharingTheirStartBothMeetTheNextClause) {
    BookCorpus corpus;
    corpus.library = {book("One", "cc aa bb bb")};
    LoadedLibrary built{&corpus};
    search::LibrarySearch library;
    std::string error;
    ASSERT_TRUE(library.Open(built.folder.path(), error)) << error;
    writeFile(library.files().statements + ".tmp",
              search::statementListBytes({condition("aa", {clause("near", "bb", 5, "after"), clause("near", "cc", 5, "before")})}));
    search::LibrarySearchOptions options;
    options.archiveLimitMB = 0;
    library.Prepare(library.WholeLibrary(), options);
    ASSERT_EQ(library.Run().end, search::SearchRunOutcome::End::Completed);
    const auto counts = search::parseStatementList(readFile(library.tables.FilePath(vlm::entry::kStatementList)))->records;
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].hits, 2u);
}

// The sample pairs (samples/substitutions.txt) key "بن" under "ابن": with the
// ben=ebn option each finds the other.
TEST(StatementRunBenEbn, TheSamplePairsJoinBenAndEbnUnderTheOption) {
    const auto cp = [](const std::string& utf8) { return *builder::encodeUtf8(builder::codePage1256(), utf8); };
    BookCorpus corpus;
    corpus.library = {book("One", cp("قال علي بن أبي طالب قال ابن عباس"))};
    LoadedLibrary built{&corpus};
    search::LibrarySearch library;
    std::string error;
    ASSERT_TRUE(library.Open(built.folder.path(), error)) << error;
    EXPECT_EQ(library.words.substitutes().find(cp("بن")), 0);
    EXPECT_EQ(library.words.substitutes().to.at(0), cp("ابن"));

    const struct {
        const char* word;
        bool diacritics, benEbn;
        std::uint32_t hits;
    } cases[] = {
        {"بن", true, true, 2},  {"بن", false, true, 2},  {"بن", true, false, 1},  {"بن", false, false, 1},
        {"ابن", true, true, 2}, {"ابن", false, true, 2}, {"ابن", true, false, 1}, {"ابن", false, false, 1},
    };
    for (const auto& c : cases) {
        writeFile(library.files().statements + ".tmp", search::statementListBytes({cp(c.word)}));
        search::LibrarySearchOptions options;
        options.words = {c.diacritics, c.benEbn};
        options.archiveLimitMB = 0;
        library.Prepare(library.WholeLibrary(), options);
        ASSERT_EQ(library.Run().end, search::SearchRunOutcome::End::Completed);
        const auto counts = search::parseStatementList(readFile(library.tables.FilePath(vlm::entry::kStatementList)))->records;
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_EQ(counts[0].hits, c.hits) << c.word << " diacritics " << c.diacritics << " ben=ebn " << c.benEbn;
    }
}

TEST_F(StatementRun, RangeAndStop) {
    // Only the second book's main text.
    shared->run({"ab", "cd"}, {{2, 8, 15}});
    EXPECT_EQ(shared->counts().at(0).hits, 1u);
    EXPECT_EQ(shared->counts().at(1).hits, 2u);
    // A range inside a unit, and one past the unit's end clamped to it.
    shared->run({"ab"}, {{1, 1, 6}, {3, 19, 90}});
    EXPECT_EQ(positionsOf(*shared, 0), (std::vector<std::vector<std::uint32_t>>{{6}, {3}}));

    // Stopped while the second statement starts: the first keeps its counts,
    // the result files are empty.
    writeFile(shared->library.files().statements + ".tmp", search::statementListBytes({"ab", "cd", "ab cd"}));
    search::LibrarySearchOptions options;
    options.archiveLimitMB = 0;
    shared->library.Prepare(shared->library.WholeLibrary(), options);
    search::SearchProgress progress;
    progress.uiString = [](int n) { return std::string(n == 140 ? "Statement" : n == 141 ? "of" : ""); };
    std::vector<std::string> statementLines;
    progress.setLine = [&](int line, const std::string& text) {
        if (line != search::SearchProgress::Line1744 || text.empty()) return;
        statementLines.push_back(text);
        if (statementLines.size() == 2) shared->library.words.m_nSearchState = search::kSearchStop;
    };
    const auto outcome = shared->library.Run(progress);
    EXPECT_EQ(outcome.end, search::SearchRunOutcome::End::Stopped);
    EXPECT_EQ(outcome.message, 10);
    EXPECT_EQ(statementLines.at(0), "Statement 1 of 3 : ab ");
    const auto counts = shared->counts();
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0].hits, 6u);
    EXPECT_EQ(counts[1].hits, 0u);
    EXPECT_EQ(shared->entry(96), "");
    EXPECT_EQ(shared->entry(97), "");

    // No hit at all: message 9 and a result file of its header alone.
    const auto none = shared->run({"zz"});
    EXPECT_EQ(none.message, 9);
    EXPECT_EQ(shared->entry(96).size(), search::kResultHeaderSize);
}

TEST(StatementRunLimits, LongPhraseUnderAnOpenFileLimitFindsItsHit) {
    // 256 different words: one result file each, more than the 200 files
    // the process may hold open.
    std::string phrase;
    for (int i = 0; i < 256; ++i) phrase += std::string{'k', static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26), ' '};
    BookCorpus corpus;
    corpus.library = {book("Long", "ab " + phrase + "cd"), book("Two", "cd ab cd")};
    SmallLibrary lib(corpus);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limited), 0);
    const auto outcome = lib.run({phrase});
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_EQ(outcome.end, search::SearchRunOutcome::End::Completed);
    EXPECT_EQ(outcome.header.hits, 1u);
    ASSERT_EQ(lib.counts().size(), 1u);
    EXPECT_EQ(lib.counts()[0].hits, 1u);
}

}  // namespace
}  // namespace vlm::test
