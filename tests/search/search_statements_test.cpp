// The statements the search dialog hands to the worker, and the disk space it
// asks for before a run.
#include "search/core/search_statements.h"

#include <gtest/gtest.h>

namespace vlm::search {
namespace {

TEST(SearchStatements, PreparedForTheWorker) {
    ConditionKeywords keywords;
    struct Case {
        const char* name;
        std::vector<std::string> in;
        bool ignoreDigits;
        std::vector<std::string> out;
    } cases[] = {
        {"one trailing blank each", {"ab", "cd "}, false, {"ab ", "cd "}},
        {"a trailing blank makes no second statement", {"ab", "ab "}, false, {"ab "}},
        {"three equal statements are written once", {"ab", "ab", "ab"}, false, {"ab "}},
        {"A, B, A keeps the first A", {"ab", "cd", "ab"}, false, {"ab ", "cd "}},
        {"a sign glued to a word is set apart", {"ab,", "c2"}, false, {"ab , ", "c 2 "}},
        {"and dropped with the option", {"ab, cd"}, true, {"ab cd "}},
        {"the glued and the separated phrase are one statement", {"ab,", "ab ,"}, false, {"ab , "}},
        {"digits and one-letter words dropped", {"ab 12 c", "7"}, true, {"ab "}},
        {"digits kept without the option", {"ab 12"}, false, {"ab 12 "}},
        {"nothing in, nothing out", {}, true, {}},
    };
    for (const auto& c : cases) {
        StatementPreparation o;
        o.benEbn = o.diacritics = false;
        o.ignoreDigits = c.ignoreDigits;
        o.keywords = &keywords;
        EXPECT_EQ(PrepareSearchStatements(c.in, o), std::optional(c.out)) << c.name;
    }
}

// Each pass over the list asks before each statement; a stop in any of them
// prepares nothing.
TEST(SearchStatements, EveryPassCanBeStopped) {
    ConditionKeywords keywords;
    SubstitutionTable substitutes;
    struct Case {
        const char* name;
        bool fold;
        int stopAtCall;  // 1-based call of stopAt that answers stop; 0 never
        bool prepared;
    } cases[] = {
        {"in the folding pass", true, 2, false},
        {"in the duplicates pass after folding", true, 4, false},
        {"in the duplicates pass without folding", false, 2, false},
        {"never", true, 0, true},
    };
    for (const auto& c : cases) {
        StatementPreparation o;
        o.benEbn = o.diacritics = c.fold;
        o.keywords = &keywords;
        o.substitutes = &substitutes;
        int calls = 0;
        o.stopAt = [&](std::size_t, std::size_t total) {
            EXPECT_EQ(total, 2u) << c.name;
            return ++calls == c.stopAtCall;
        };
        EXPECT_EQ(PrepareSearchStatements({"ab", "cd"}, o).has_value(), c.prepared) << c.name;
    }
    const auto none = [](const std::string&) -> std::uint64_t { return 0; };
    for (int stopAtCall : {1, 3}) {  // in the statements, then in the word look-ups
        int calls = 0;
        EXPECT_FALSE(SearchSpaceNeeded({"ab ", "cd "}, none, [&](std::size_t, std::size_t) {
            return ++calls == stopAtCall;
        })) << stopAtCall;
    }
}

TEST(SearchStatements, SpaceNeededCountsEachWordOnceBesideTheSmallFiles) {
    const auto occurrences = [](const std::string& w) -> std::uint64_t { return w == "ab " ? 1000 : w == "cd " ? 10 : 0; };
    EXPECT_EQ(SearchSpaceNeeded({}, occurrences), 1'000'000u);
    // "ab" twice and "cd" once: 3 copies of 16 bytes per occurrence.
    EXPECT_EQ(SearchSpaceNeeded({"ab cd ", "ab "}, occurrences), 1'000'000u + 48u * 1010u);
    // The tokens and '+' of a statement with a condition are no words.
    const std::string condition = kTokenOpen + " ab " + kTokenClose + "w" + kTokenOpen + "near" + kTokenClose + "+" +
                                  kTokenOpen + " cd " + kTokenClose;
    EXPECT_EQ(SearchSpaceNeeded({condition}, occurrences), 1'000'000u + 48u * 1010u);
}

}  // namespace
}  // namespace vlm::search
