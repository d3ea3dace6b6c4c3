// Statement tokens, condition clauses and the folding of statements.
#include "search/core/statement_syntax.h"
#include "search/core/word_folding.h"
#include "tests/search/word_search_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vlm::test {
namespace {

using search::ConditionKeywords;
using search::kNoDistance;
using search::NormalizeOptions;
using search::SearchCondition;

// Wraps text in the statement's open and close token markers, so every token in these tests
// follows whatever markers the header defines.
std::string tok(const std::string& text) { return search::kTokenOpen + text + search::kTokenClose; }

// Columns Arabic, Farsi, English as the shared services fill them.
ConditionKeywords keywords() {
    // Each row of kinds is one condition kind, and its columns hold the same keyword in three
    // languages. A keyword from any column gives the row's index, so "a-far" parses as kind 1. The
    // cases expect "unit" to give kind 3 although rows 3 to 5 all hold it, so the first matching
    // row wins.
    ConditionKeywords k;
    k.kinds = {{{"a-near", "f-near", "near"},
                {"a-far", "f-far", "far"},
                {"a-not", "f-not", "not"},
                {"a-unit", "f-unit", "unit"},
                {"a-unit", "f-unit", "unit"},
                {"a-unit", "f-unit", "unit"}}};
    // Directions use the same rule: "f-before" in the Farsi column still gives direction 1.
    k.directions = {{{"a-any", "f-any", "any"}, {"a-before", "f-before", "before"}, {"a-after", "f-after", "after"}}};
    return k;
}

// A clause as the conditions dialog writes it.
std::string clause(const std::string& keyword, const std::string& operand, const std::string& distance,
                   const std::string& direction) {
    // Lays a clause out as "with", keyword, operand, "within", distance, "words", direction. Only
    // the four tokens vary; the joining words stay fixed.
    return "with" + tok(keyword) + tok(operand) + "within" + tok(distance) + "words" + tok(direction);
}

// The fields of expected are, in order, kind, direction, distance and operand, as the loop
// compares them.
struct ParseCase {
    const char* name;
    std::string text;
    SearchCondition expected;  // operand "=" stands for the whole text
};

TEST(StatementSyntax, ParseCondition) {
    // A unit clause has no operand and no direction token, yet it parses as kind 3 with distance
    // 3. Its direction is -1, and its operand is the whole clause.
    const std::string unitClause = "with" + tok("unit") + "within" + tok("3") + "words";
    // The same layout with a near keyword fails: any kind other than unit needs its direction
    // token.
    const std::string cases_noDirection = "with" + tok("near") + tok(" x ") + "within" + tok("4") + "words";
    // A clause that fails to parse gives kind -1, direction -1, kNoDistance and the whole text as
    // operand. Keywords must match exactly, so "near " fails. The distance skips leading blanks,
    // reads a sign and stops at the first non-digit ("  -7x" gives -7). With no digits it gives 0,
    // and a value past the int range clamps to 2147483647.
    const ParseCase cases[] = {
        {"kind 0 English", clause("near", " x y ", "10", "after"), {0, 2, 10, " x y "}},
        {"kind 1 Arabic keyword, Farsi direction", clause("a-far", " x ", "2", "f-before"), {1, 1, 2, " x "}},
        {"kind 2 either side", clause("f-not", " z ", "0", "any"), {2, 0, 0, " z "}},
        {"kind 3 keeps the whole clause", unitClause, {3, -1, 3, "="}},
        {"no direction token", cases_noDirection, {-1, -1, kNoDistance, "="}},
        {"keyword with an extra blank", clause("near ", " x ", "1", "any"), {-1, -1, kNoDistance, "="}},
        {"unknown direction", clause("near", " x ", "1", "aside"), {-1, -1, kNoDistance, "="}},
        {"distance with blanks and sign", clause("near", " x ", "  -7x", "any"), {0, 0, -7, " x "}},
        {"distance without digits", clause("near", " x ", "abc", "any"), {0, 0, 0, " x "}},
        {"distance too large for an int", clause("near", " x ", "99999999999999", "any"), {0, 0, 2147483647, " x "}},
        {"no token at all", "plain words ", {-1, -1, kNoDistance, "="}},
        {"open token without a close", "with" + search::kTokenOpen + "near", {-1, -1, kNoDistance, "="}},
        {"empty text", "", {-1, -1, kNoDistance, "="}},
    };
    for (const auto& c : cases) {
        const SearchCondition got = search::ParseCondition(c.text, keywords());
        EXPECT_EQ(got.kind, c.expected.kind) << c.name;
        EXPECT_EQ(got.direction, c.expected.direction) << c.name;
        EXPECT_EQ(got.distance, c.expected.distance) << c.name;
        // "=" is replaced by the case's own text, because the failing cases expect the input back
        // unchanged as the operand.
        EXPECT_EQ(got.operand, c.expected.operand == "=" ? c.text : c.expected.operand) << c.name;
    }
}

// Each word carries its trailing blank. Per these cases, a single letter, digits, a number with
// '.' or '%' and a run of signs are ignorable. Two letters, or a letter mixed with a digit, are
// not.
TEST(StatementSyntax, IgnorableWords) {
    const struct {
        std::string word;
        bool ignorable;
    } cases[] = {
        {"5 ", true},           {"a ", true},           {"123 ", true},          {"12.5% ", true},
        {"ab ", false},         {"1a ", false},         {"x`1 ", false},         {cp("علم "), false},
        {cp("پل "), false},     {"-- ", true},           {"\x98\x98 ", false},  // keheh letters
    };
    for (const auto& c : cases) EXPECT_EQ(search::isIgnorableWord(c.word), c.ignorable) << c.word;
}

TEST(StatementSyntax, NormalizeWords) {
    // Maps the bare form to its longer form; the ben=ebn option uses this table to replace whole
    // words.
    search::SubstitutionTable substitutes;
    substitutes.from = {cp("بن")};
    substitutes.to = {cp("ابن")};
    const struct {
        const char* name;
        std::string text;
        NormalizeOptions options;
        std::string expected;
    } cases[] = {
        {"no option", cp("عَلم  بن"), {false, false}, cp("عَلم  بن")},
        {"diacritics fold marks and variants", cp("عَلم أحمد"), {true, false}, cp("علم احمد")},
        {"ben=ebn: two blanks become one, blank appended", cp("علم  بن"), {false, true}, cp("علم ابن ")},
        {"ben=ebn looks up the word without marks", cp("بِن"), {false, true}, cp("ابن ")},
        {"ben=ebn keeps marks of words it does not replace", cp("عَلم "), {false, true}, cp("عَلم ")},
        {"both", cp(" أحمد بِن "), {true, true}, cp("احمد ابن ")},
        {"empty text", "", {false, true}, ""},
        {"only blanks", "   ", {false, true}, ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        search::NormalizeWords(text, c.options, substitutes);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(StatementSyntax, NormalizeStatementFoldsOnlyTheOperands) {
    search::SubstitutionTable substitutes;
    substitutes.from = {cp("بن")};
    substitutes.to = {cp("ابن")};
    const NormalizeOptions benEbn{false, true};

    // A statement without tokens is folded whole: the double blank becomes one, and a trailing
    // blank is appended.
    std::string plain = cp("بن  علم");
    search::NormalizeStatement(plain, benEbn, keywords(), substitutes);
    EXPECT_EQ(plain, cp("ابن علم "));

    const std::string first = tok(" " + cp("بن") + " ");
    // Only operands change: the leading token and each clause's operand. Keywords, distances, the
    // '+' between clauses and the operand " x+y " stay as written. The '+' inside that operand
    // does not split its clause.
    const std::string statement =
        first + clause("near", " " + cp("بِن") + " ", "3", "after") + "+" + clause("not", " x+y ", "1", "any") + " ";
    std::string s = statement;
    search::NormalizeStatement(s, benEbn, keywords(), substitutes);
    const std::string expected = tok(" " + cp("ابن") + " ") + clause("near", " " + cp("ابن") + " ", "3", "after") +
                                 "+" + clause("not", " x+y ", "1", "any") + " ";
    EXPECT_EQ(s, expected);

    // A unit clause has no operand: only the first operand changes.
    std::string unit = first + "with" + tok("unit") + "within" + tok("2") + "words ";
    search::NormalizeStatement(unit, benEbn, keywords(), substitutes);
    EXPECT_EQ(unit, tok(" " + cp("ابن") + " ") + "with" + tok("unit") + "within" + tok("2") + "words ");
}

// Signs glued to words are set apart as the converter sets them apart in the
// books: a plain statement whole, a statement with a condition in its
// operands only, so its tokens, keywords, distances and the '+' between
// clauses stay as the conditions dialog wrote them.
TEST(StatementSyntax, SignsAreSetApartOnlyInTheOperands) {
    const struct {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"a comma glued to a word", cp("العلم،"), cp("العلم ،")},
        {"a phrase copied from a book", cp("آداب طالب العلم، جمعت"), cp("آداب طالب العلم ، جمعت")},
        {"a number glued to a word", cp("ص12"), cp("ص 12")},
        {"signs already apart", cp("العلم ، و"), cp("العلم ، و")},
        {"operands of a condition",
         tok(" " + cp("العلم،") + " ") + clause("near", " " + cp("(النية)") + " ", "3", "after") + "+" +
             "with" + tok("unit") + "within" + tok("2") + "words ",
         tok(" " + cp("العلم ،") + " ") + clause("near", " " + cp("( النية )") + " ", "3", "after") + "+" +
             "with" + tok("unit") + "within" + tok("2") + "words "},
    };
    // SeparateStatementSigns takes no substitution table or options: it only inserts blanks around
    // signs and digits and never rewrites words.
    for (const auto& c : cases) {
        std::string s = c.in;
        search::SeparateStatementSigns(s, keywords());
        EXPECT_EQ(s, c.out) << c.name;
    }
}

TEST(StatementSyntax, BlankOperandsFoldOnceAndQuickly) {
    // Each blank operand used to double every blank of the whole statement.
    std::string s = tok(" x ");
    std::string expected = tok("  x ");
    for (int i = 0; i < 16; ++i) {
        // Builds 16 clauses with blank operands joined by '+', the input whose folding cost must
        // stay small.
        s += (i ? "+" : "") + clause("near", " ", "3", "any");
        expected += (i ? "+" : "") + clause("near", " ", "3", "any");
    }
    search::SubstitutionTable none;
    const auto begin = std::chrono::steady_clock::now();
    // Both options are off and the table is empty, so any change to s comes from the operand fold
    // alone.
    search::NormalizeStatement(s, {false, false}, keywords(), none);
    const auto elapsed = std::chrono::steady_clock::now() - begin;
    // A blank operand folds to itself with one blank before it.
    for (std::size_t at = 0; (at = expected.find(tok(" "), at)) != std::string::npos; at += 6)
        expected.replace(at, 5, tok("  "));
    // The loop above replaced each tok(" ") (5 bytes) with tok("  ") (6 bytes) and resumed 6 bytes
    // later, so a blank it had just inserted was never matched again.
    EXPECT_EQ(s, expected);
    // 100 ms bounds the work for 16 blank operands; cost that grows with each blank operand would
    // exceed it.
    EXPECT_LT(elapsed, std::chrono::milliseconds(100));

}

TEST(StatementSyntax, ClausesSplitOnlyAfterAClosingToken) {
    const std::string a = clause("near", " a+b ", "1", "any");
    const std::string b = clause("far", " c ", "2", "before");
    const std::string s = tok(" x ") + a + "+" + b + " ";
    // The split starts at the first closing token, the end of the leading operand. A '+' only
    // splits where it follows a closing token, so " a+b " stays in one clause.
    const auto clauses = search::ConditionClauses(s, s.find(search::kTokenClose));
    ASSERT_EQ(clauses.size(), 2u);
    EXPECT_EQ(clauses[0], a);
    // The last clause keeps the statement's trailing blank.
    EXPECT_EQ(clauses[1], b + " ");
    EXPECT_EQ(search::ParseCondition(clauses[0], keywords()).operand, " a+b ");
}

}  // namespace
}  // namespace vlm::test
