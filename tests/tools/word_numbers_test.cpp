// The builder's word table: words numbered as first met, found again by
// their bytes through every growth of the table.
#include "tools/builder/word_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vlm::test {
namespace {

using vlm::builder::WordNumbers;

TEST(WordNumbers, NumbersWordsAsFirstMetAndTellsApartWhatOnlyLooksAlike) {
    // Words that share prefixes, lengths or bytes past the eighth, the empty
    // word and one holding a zero byte.
    const std::vector<std::string> words = {"\xC7\xE1\xDF\xCA\xC7\xC8 ", "\xC7\xE1\xDF\xCA\xC7\xC8", "", std::string("a\0b", 3),
                                            std::string("a\0c", 3), "abcdefgh", "abcdefghi", "abcdefgx", " ", "\n"};
    WordNumbers table;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto [number, added] = table.insert(words[i]);
        EXPECT_TRUE(added) << i;
        EXPECT_EQ(number, i);
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto [number, added] = table.insert(words[i]);
        EXPECT_FALSE(added) << i;
        EXPECT_EQ(number, i);
        EXPECT_EQ(table.find(words[i]), i);
        EXPECT_EQ(table.word(static_cast<std::uint32_t>(i)), words[i]);
    }
    EXPECT_EQ(table.size(), words.size());
    EXPECT_EQ(table.find("abcdefg"), WordNumbers::kAbsent);
    EXPECT_EQ(table.find(std::string("a\0", 2)), WordNumbers::kAbsent);
}

TEST(WordNumbers, KeepsEveryWordThroughTheTablesGrowth) {
    WordNumbers table;
    const auto wordOf = [](int i) { return "w" + std::to_string(i * 7919) + " "; };
    for (int i = 0; i < 50000; ++i) ASSERT_EQ(table.insert(wordOf(i)).first, static_cast<std::uint32_t>(i));
    for (int i = 0; i < 50000; ++i) ASSERT_EQ(table.find(wordOf(i)), static_cast<std::uint32_t>(i));
    EXPECT_EQ(table.find(wordOf(50000)), WordNumbers::kAbsent);
}

}  // namespace
}  // namespace vlm::test
