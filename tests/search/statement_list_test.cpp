// The statement list file, query-word splitting and the removal of
// ignorable words from statements.
#include "platform/le_bytes.h"
#include "search/core/query_words.h"
#include "search/core/statement_list_file.h"
#include "tests/search/word_search_fixture.h"

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

using search::StatementRow;

// Appends each value as four little-endian bytes, the layout of the counts and tables in the
// statement list file.
std::string u32s(std::initializer_list<std::uint32_t> values) {
    std::string b;
    for (auto v : values) appendU32(b, v);
    return b;
}

std::string tok(const std::string& text) { return search::kTokenOpen + text + search::kTokenClose; }

// Kinds 0 to 2 are "near", "far" and "not", and kinds 3 to 5 are all "unit"; there are three
// directions. The statements in these tests use the third form of each entry.
search::ConditionKeywords keywords() {
    search::ConditionKeywords k;
    k.kinds = {{{"a0", "f0", "near"}, {"a1", "f1", "far"}, {"a2", "f2", "not"}, {"a3", "f3", "unit"}, {"a3", "f3", "unit"},
                {"a3", "f3", "unit"}}};
    k.directions = {{{"a-any", "f-any", "any"}, {"a-b", "f-b", "before"}, {"a-a", "f-a", "after"}}};
    return k;
}

// Layout: a u32 count, then one record per statement (text offset, length, hits, books), then the
// texts. Here that is 4 + 2 × 16 = 36, so "ab " starts at 36 and "c d " at 39. Each text gets one
// trailing blank unless it already ends with one. Record 1 starts at 20, and its hits field sits
// at 28.
TEST(StatementListFile, BytesOfTwoStatements) {
    const std::string bytes = search::statementListBytes({"ab", "c d "});
    EXPECT_EQ(bytes, u32s({2, 36, 3, 0, 0, 39, 4, 0, 0}) + "ab " + "c d ");
    const auto list = search::parseStatementList(bytes);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->texts, (std::vector<std::string>{"ab ", "c d "}));
    EXPECT_EQ(search::statementCountsOffset(1), 28u);
    EXPECT_EQ(search::statementCountsBytes(7, 2), u32s({7, 2}));
}

TEST(StatementListFile, NoStatementWritesFourBytes) {
    EXPECT_EQ(search::statementListBytes({}), u32s({0}));
    // An empty file and a bare count of 5 with no table after it are both read as a list with no
    // statements.
    for (const std::string small : {std::string(), std::string("\x05\0\0\0", 4)}) {
        const auto list = search::parseStatementList(small);
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->records.empty());
    }
}

// The good list is 4 + 16 + 3 = 23 bytes, so cutting it to 12 ends inside its first record. A
// count of 3 needs 4 + 48 table bytes but only 21 are present. In the wrap case, 4 + 0xFFFFFFFF
// overflows 32 bits to 3.
TEST(StatementListFile, DamagedFilesAreRefused) {
    const std::string good = search::statementListBytes({"ab"});
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"count beyond the table", u32s({3, 20, 1, 0, 0}) + "x"},
        {"text past the end", u32s({1, 20, 9, 0, 0}) + "ab "},
        {"offset past the end", u32s({1, 0xFFFFFFF0u, 16, 0, 0})},
        {"offset and length wrap around", u32s({1, 4, 0xFFFFFFFFu, 0, 0})},
        {"truncated table", good.substr(0, 12)},
    };
    for (const auto& c : cases) EXPECT_FALSE(search::parseStatementList(c.bytes)) << c.name;
}

// What was typed follows the texts; a list whose typed part is cut, has
// trailing bytes or misses its mark shows the searched texts.
TEST(StatementListFile, TheTypedFormsFollowTheTexts) {
    // The first 42 bytes, 4 + 32 + 3 + 3, are the plain list. After them come the mark "VLMTYPED"
    // and then, for each statement, a u32 length and the typed text, which also gets a trailing
    // blank.
    const std::string bytes = search::statementListBytes({"ab", "cd"}, {"a-b", "c d "});
    EXPECT_EQ(bytes.substr(0, 42), search::statementListBytes({"ab", "cd"})) << "the table and texts as without them";
    const auto list = search::parseStatementList(bytes);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->texts, (std::vector<std::string>{"ab ", "cd "}));
    EXPECT_EQ(list->shown(), (std::vector<std::string>{"a-b ", "c d "}));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut", bytes.substr(0, bytes.size() - 1)},
        {"bytes after them", bytes + "x"},
        {"no mark", search::statementListBytes({"ab", "cd"}) + "VLMTYPEX" + u32s({4}) + "a-b " + u32s({4}) + "c d "},
        {"one of two", search::statementListBytes({"ab", "cd"}) + "VLMTYPED" + u32s({4}) + "a-b "},
    };
    // Each damaged typed part still parses, but shown() then falls back to the searched texts.
    for (const auto& c : cases) {
        const auto read = search::parseStatementList(c.bytes);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->shown(), list->texts) << c.name;
    }
}

// Runs of blanks split the words, and each word comes back with a single trailing blank; a string
// of blanks alone gives no words.
TEST(QueryWords, SplitsAtBlanks) {
    EXPECT_EQ(search::CollectQueryWords("a  bc d"), (std::vector<std::string>{"a ", "bc ", "d "}));
    EXPECT_EQ(search::CollectQueryWords("   "), std::vector<std::string>{});
    EXPECT_EQ(search::CollectQueryWords("abcd ef ", 4), std::vector<std::string>{"ef "});
}

// A dropped statement is not erased; its row is flagged as duplicate, so the rows keep their
// indices.
TEST(FilterStatements, DropsIgnorableWordsAndEmptyStatements) {
    const std::string arabic = cp("علم");
    // The clause's only operand is the number 12; once it is removed the clause has nothing left
    // to test, so the whole statement is dropped.
    const std::string digitOperand = tok(" " + arabic + " ") + "w" + tok("near") + tok(" 12 ") + "d" + tok("3") + "r" + tok("any") + " ";
    // The first operand loses its " 7 " and keeps the Arabic word; all tokens, keywords and the
    // distance stay as they were.
    const std::string wordOperand = tok(" " + arabic + " 7 ") + "w" + tok("near") + tok(" ab ") + "d" + tok("3") + "r" + tok("any") + " ";
    // A unit clause carries only a keyword and a distance, so there is nothing in it to filter and
    // the statement comes back unchanged.
    const std::string unitClause = tok(" " + arabic + " ") + "w" + tok("unit") + "d" + tok("2") + "r ";
    const struct {
        const char* name;
        std::string text;
        std::string expected;  // empty: dropped
    } cases[] = {
        {"only digits and signs", "12 -- 3.5 ", ""},
        {"one digit and one Latin letter", "5 x ", ""},
        {"Arabic word and a number", arabic + " 1990 ", arabic + " "},
        {"condition with a digit operand", digitOperand, ""},
        {"condition keeps its tokens, loses the digit", wordOperand,
         tok(" " + arabic + " ").substr(0, 3) + arabic + " " + search::kTokenClose + "w" + tok("near") + tok(" ab ").substr(0, 3) +
             "ab " + search::kTokenClose + "d" + tok("3") + "r" + tok("any") + " "},
        {"unit clause has no operand to test", unitClause, unitClause},
    };
    for (const auto& c : cases) {
        std::vector<StatementRow> rows{{c.text, false}};
        search::FilterStatements(rows, keywords());
        if (c.expected.empty()) {
            EXPECT_TRUE(rows[0].duplicate) << c.name;
        } else {
            EXPECT_FALSE(rows[0].duplicate) << c.name;
            EXPECT_EQ(rows[0].text, c.expected) << c.name;
        }
    }
}

}  // namespace
}  // namespace vlm::test
