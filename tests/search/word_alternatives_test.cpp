// The similar-words dialog's engine: the combination order and its cap,
// candidates from the affix table looked up the way the word list keeps its
// entries, and the word-list scan of each affix mode.
#include "search/core/word_alternatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace vlm::search;

// A word list held in memory, one key per form's first letter.
class FakeWords : public WordLookup {
public:
    // Sorts the entries so that InWordList can binary-search them and record(r) indexes the same
    // sorted order.
    explicit FakeWords(std::vector<std::string> entries, std::size_t width = 20) : m_entries(std::move(entries)), m_width(width) {
        std::sort(m_entries.begin(), m_entries.end());
    }
    std::size_t wordWidth() const override { return m_width; }
    bool InWordList(const std::string& word) override {
        return std::binary_search(m_entries.begin(), m_entries.end(), word);
    }
    // Returns the forms set in keyForms, or an empty list for a key that was never set.
    std::vector<std::string> FormsOfKey(const std::string& key) override {
        const auto k = keyForms.find(key);
        return k == keyForms.end() ? std::vector<std::string>{} : k->second;
    }
    std::uint32_t wordCount() const override { return static_cast<std::uint32_t>(m_entries.size()); }
    // at() throws for r at or past wordCount().
    std::string record(std::uint32_t r) override { return m_entries.at(r); }
    std::map<std::string, std::vector<std::string>> keyForms;

private:
    std::vector<std::string> m_entries;
    std::size_t m_width;
};

// Rows run like an odometer, with the last word varying fastest. With 4 c-alternatives, row 4 is
// the first to reach b2, and row 12 (3 x 4) the first to reach a2.
TEST(Combinations, TwoThreeAndFourAlternativesGive24RowsInOrder) {
    const std::vector<std::vector<std::string>> alts = {{"a1 ", "a2 "}, {"b1 ", "b2 ", "b3 "}, {"c1 ", "c2 ", "c3 ", "c4 "}};
    EXPECT_EQ(CombinationCount(alts), 24u);
    std::vector<std::string> rows;
    EXPECT_TRUE(GenerateCombinations(alts, [&](const std::string& r) {
        rows.push_back(r);
        return true;
    }));
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[0], "a1 b1 c1 ");
    EXPECT_EQ(rows[1], "a1 b1 c2 ");
    EXPECT_EQ(rows[4], "a1 b2 c1 ");
    EXPECT_EQ(rows[11], "a1 b3 c4 ");
    EXPECT_EQ(rows[12], "a2 b1 c1 ");
    EXPECT_EQ(rows[23], "a2 b3 c4 ");
}

TEST(Combinations, StoppingEndsTheRows) {
    const std::vector<std::vector<std::string>> alts = {{"a ", "b "}, {"c ", "d "}};
    int made = 0;
    // The third call returns false, so generation stops there: made stays 3 and the result is
    // false.
    EXPECT_FALSE(GenerateCombinations(alts, [&](const std::string&) { return ++made < 3; }));
    EXPECT_EQ(made, 3);
}

// The count is the product of the alternative counts, capped at 100000. Past the cap it is
// nullopt, even where a plain product would wrap to a small value.
TEST(Combinations, CountIsCappedWithoutWrapping) {
    const auto words = [](std::size_t count, std::size_t each) {
        return std::vector<std::vector<std::string>>(count, std::vector<std::string>(each, "w "));
    };
    const struct {
        std::size_t words, each;
        std::optional<std::uint64_t> count;
    } cases[] = {
        {5, 10, 100000},        // exactly the cap
        {1, 100001, std::nullopt},
        {6, 10, std::nullopt},
        // 65536^4 wraps a 64-bit product to 0; 2^32 wraps a 32-bit one.
        {4, 65536, std::nullopt},
        {2, 65536, std::nullopt},
        {3, 0, 1},              // a word without alternatives keeps itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.words) + "x" + std::to_string(c.each));
        EXPECT_EQ(CombinationCount(words(c.words, c.each)), c.count);
    }
}

TEST(AffixAlternatives, SuffixCandidatesAreFoundWithTheWordListsBlank) {
    // "بكتاب" and "كتابهم" are absent, so only affix candidates that the word list holds, with its
    // trailing blank, are returned.
    FakeWords words({"كتاب ", "كتابه ", "الكتاب ", "والكتاب ", "كتابها "});
    const AffixTable table{{"ال", "وال", "ب"}, {"ه", "ها", "هم"}, 4};
    const struct {
        AffixMode mode;
        std::vector<std::string> expected;
    } cases[] = {
        {AffixMode::Suffixes, {"كتاب ", "كتابه ", "كتابها "}},
        {AffixMode::Prefixes, {"كتاب ", "الكتاب ", "والكتاب "}},
        {AffixMode::Affixes, {"كتاب ", "الكتاب ", "والكتاب ", "كتابه ", "كتابها "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The word comes first, then its prefixed forms and then its suffixed ones, each in table
        // order. Affixes mode joins both lists.
        EXPECT_EQ(AffixAlternatives("كتاب ", c.mode, table, {&words}), c.expected);
    }
}

TEST(AffixAlternatives, FormsOfEachAlternativeFollowWithoutRepeats) {
    FakeWords library({"علم ", "العلم "}, 40);
    FakeWords personal({"علمي "}, 40);
    library.keyForms["علم "] = {"علم ", "علما "};
    personal.keyForms["العلم "] = {"العلم ", "ألعلم "};
    const AffixTable table{{"ال"}, {"ي"}, 4};
    // Candidates found in any list come first, then the forms of each through FormsOfKey. Forms
    // already listed ("علم ", "العلم ") are not repeated.
    EXPECT_EQ(AffixAlternatives("علم ", AffixMode::Affixes, table, {&library, &personal}),
              (std::vector<std::string>{"علم ", "العلم ", "علمي ", "علما ", "ألعلم "}));
    // A word that fills the word width has no alternatives from the table.
    FakeWords narrow({"ab "}, 3);
    // "abc " is 4 bytes against a width of 3, so the word fits no record and even it is left out.
    EXPECT_TRUE(AffixAlternatives("abc ", AffixMode::Suffixes, table, {&narrow}).empty());
}

TEST(ScanMatches, WhereEachModeWantsTheWord) {
    const struct {
        const char* entry;
        AffixMode mode;
        bool match;
    } cases[] = {
        {"lword ", AffixMode::Prefixes, true},
        {"wordl ", AffixMode::Prefixes, false},
        {"wordl ", AffixMode::Suffixes, true},
        {"lword ", AffixMode::Suffixes, false},
        {"lwordl ", AffixMode::Affixes, true},
        {"word ", AffixMode::Prefixes, true},
        {"wor ", AffixMode::Affixes, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Prefixes wants the word at the end of the entry and Suffixes at its start. Affixes wants
        // it anywhere inside, and the bare word itself matches. An entry shorter than the word
        // never matches.
        EXPECT_EQ(ScanMatches(c.entry, "word", c.mode), c.match);
    }
}

}  // namespace
