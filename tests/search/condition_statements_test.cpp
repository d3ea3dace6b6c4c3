// What the conditions dialog writes: clause bytes as the statement parser
// reads them, the orderings of a statement's words, prefix forms, and the
// cap that refuses orderings of long statements before making any.
#include "search/core/condition_statements.h"
#include "search/core/statement_syntax.h"

#include <gtest/gtest.h>

namespace {

using namespace vlm::search;

// Rows 3 to 5 of kinds share one text, and the blanks around lead and distance words end up in the
// clause bytes.
ClauseTexts englishTexts() {
    ClauseTexts t;
    t.lead = " where ";
    t.beforeDistance = " within ";
    t.afterDistance = " characters ";
    t.kinds = {"near", "not near", "without", "in phrase within", "in phrase within", "in phrase within"};
    t.directions = {"either side", "before", "after"};
    return t;
}

// Every kind and direction gets the same text in all three keyword slots, so ParseCondition can
// match what ConditionClause writes.
ConditionKeywords keywordsOf(const ClauseTexts& t) {
    ConditionKeywords k;
    for (std::size_t r = 0; r < 6; ++r) k.kinds[r] = {t.kinds[r], t.kinds[r], t.kinds[r]};
    for (std::size_t r = 0; r < 3; ++r) k.directions[r] = {t.directions[r], t.directions[r], t.directions[r]};
    return k;
}

// Two lowercase hex digits per byte, so that expected clauses can include the non-text token
// marker bytes.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

// Wraps text in the token markers, the form a first operand takes in a built statement.
std::string tok(const std::string& text) { return kTokenOpen + text + kTokenClose; }

// Near and not near carry an operand, phrase within carries none, and prefix forms produces no
// clause bytes at all.
TEST(ConditionClause, BytesOfEachChoice) {
    const struct {
        int choice, direction;
        std::uint32_t distance;
        const char* operand;
        const char* hex;
    } cases[] = {
        // " where " near " ab " " within " 5 " characters " either side
        {kChoiceNear, 0, 5, "ab",
         "20776865726520" "8b9d6e6561729d9b" "8b9d206162209d9b" "2077697468696e20" "8b9d359d9b"
         "2063686172616374657273" "20" "8b9d6569746865722073696465" "9d9b"},
        {kChoiceNotNear, 2, 2000, "cd",
         "20776865726520" "8b9d6e6f74206e6561729d9b" "8b9d206364209d9b" "2077697468696e20" "8b9d323030309d9b"
         "2063686172616374657273" "20" "8b9d6166746572" "9d9b"},
        {kChoicePhraseWithin, 1, 7, "",
         "20776865726520" "8b9d696e207068726173652077697468696e9d9b" "2077697468696e20" "8b9d379d9b"
         "2063686172616374657273" "20"},
        {kChoiceOrderings, 0, 7, "", "20776865726520" "8b9d696e207068726173652077697468696e9d9b"},
        {kChoicePrefixForms, 0, 7, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        EXPECT_EQ(hex(ConditionClause(c.choice, c.direction, c.distance, c.operand, englishTexts())), c.hex);
    }
}

// The operand comes back padded with a blank on each side; near parses as kind 0, phrase within as
// kind 3.
TEST(ConditionClause, ParsesBackToItsChoices) {
    const ClauseTexts t = englishTexts();
    const SearchCondition near = ParseCondition(ConditionClause(kChoiceNear, 1, 12, "ab", t), keywordsOf(t));
    EXPECT_EQ(near.kind, 0);
    EXPECT_EQ(near.direction, 1);
    EXPECT_EQ(near.distance, 12);
    EXPECT_EQ(near.operand, " ab ");
    const SearchCondition phrase = ParseCondition(ConditionClause(kChoicePhraseWithin, 0, 9, "", t), keywordsOf(t));
    EXPECT_EQ(phrase.kind, 3);
    EXPECT_EQ(phrase.distance, 9);
}

// Orderings come in lexicographic order of word indices; seven words give 7! = 5040.
TEST(WordOrderings, ThreeWordsInPlacingOrder) {
    const std::vector<std::vector<std::size_t>> expected = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    EXPECT_EQ(WordOrderings(3), expected);
    EXPECT_EQ(WordOrderings(7).size(), 5040u);
}

TEST(BuildConditionStatements, OrderingsOfThreeWords) {
    const ClauseTexts t = englishTexts();
    std::vector<ConditionInput> inputs{{"a b c ", false}};
    // For plain orderings the clause passed is not appended: each output is the words reordered,
    // each followed by a blank.
    const auto plain = BuildConditionStatements(inputs, kChoiceOrderings, {ConditionClause(kChoiceOrderings, 0, 0, "", t)}, t, {});
    EXPECT_EQ(plain.outputs, (std::vector<std::string>{"a b c ", "a c b ", "b a c ", "b c a ", "c a b ", "c b a "}));
    EXPECT_TRUE(inputs[0].used);

    // Each ordering wrapped as a first operand with the one distance clause.
    const std::string within = ConditionClause(kChoiceOrderingsWithin, 0, 4, "", t);
    // outputs[3] follows WordOrderings' fourth order, {1, 2, 0}, so it is "b c a" inside the
    // tokens.
    const auto wrapped = BuildConditionStatements(inputs, kChoiceOrderingsWithin, {within}, t, {});
    ASSERT_EQ(wrapped.outputs.size(), 6u);
    EXPECT_EQ(wrapped.outputs[0], tok(" a b c ") + within);
    EXPECT_EQ(wrapped.outputs[3], tok(" b c a ") + within);
}

// Seven words are allowed and eight are refused. A refusal of the second input also leaves the
// first input's two orderings unmade, which is why outputs are 5040 + 2 or 0.
TEST(BuildConditionStatements, CapRefusesLongStatementsBeforeMakingAny) {
    const ClauseTexts t = englishTexts();
    const struct {
        const char* text;
        bool refused;
        std::size_t outputs;
    } cases[] = {
        {"1 2 3 4 5 6 7", false, 5040},
        {"1 2 3 4 5 6 7 8", true, 0},
        {"1 2 3 4 5 6 7 8 9 10 11 12", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ConditionInput> inputs{{"x y", false}, {c.text, false}};
        const auto build = BuildConditionStatements(inputs, kChoiceOrderings, {}, t, {});
        EXPECT_EQ(build.tooManyWords, c.refused);
        EXPECT_EQ(build.outputs.size(), c.refused ? 0u : c.outputs + 2);
        // The first input stays unused on refusal, showing that the cap is checked across all
        // inputs before any is built.
        EXPECT_EQ(inputs[0].used, !c.refused);
    }
}

TEST(BuildConditionStatements, ClausesOfEachKindOfInput) {
    const ClauseTexts t = englishTexts();
    const std::string nearCd = ConditionClause(kChoiceNear, 0, 5, "cd", t);
    const std::string notNearEf = ConditionClause(kChoiceNotNear, 1, 3, "ef", t);
    const std::string phrase = ConditionClause(kChoicePhraseWithin, 0, 3, "", t);
    std::vector<ConditionInput> inputs{{"ab", false}, {"gh ij", false}};
    // Clauses are joined with "+". A one-word input skips the phrase clause, while a several-word
    // input takes all three in the order given.
    const auto build = BuildConditionStatements(inputs, kChoiceNear, {phrase, nearCd, notNearEf}, t, {});
    // One word skips the phrase clause; several words take every row.
    EXPECT_EQ(build.outputs, (std::vector<std::string>{tok(" ab ") + nearCd + "+" + notNearEf,
                                                        tok(" gh ij ") + phrase + "+" + nearCd + "+" + notNearEf}));
    // A one-word input with only a phrase clause makes nothing and stays unused.
    std::vector<ConditionInput> single{{"ab", false}};
    EXPECT_TRUE(BuildConditionStatements(single, kChoicePhraseWithin, {phrase}, t, {}).outputs.empty());
    EXPECT_FALSE(single[0].used);
}

TEST(BuildConditionStatements, PrefixForms) {
    std::vector<ConditionInput> inputs{{"علم نافع ", false}};
    const auto build = BuildConditionStatements(inputs, kChoicePrefixForms, {""}, englishTexts(), {"ال", "و"});
    // The plain statement comes first, then one form per prefix, each prefix joined to the first
    // word only.
    EXPECT_EQ(build.outputs, (std::vector<std::string>{"علم نافع ", "العلم نافع ", "وعلم نافع "}));
}

TEST(BuildConditionStatements, StopEndsTheBuild) {
    std::vector<ConditionInput> inputs{{"a b c d", false}};
    int asked = 0;
    // The stop callback is true on its third call, and three outputs remain, so it is asked after
    // each output is added.
    const auto build = BuildConditionStatements(inputs, kChoiceOrderings, {}, englishTexts(), {}, [&] { return ++asked == 3; });
    EXPECT_TRUE(build.stopped);
    EXPECT_EQ(build.outputs.size(), 3u);
}

}  // namespace
