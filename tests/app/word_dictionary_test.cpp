/*
 * Tests WordDictionary, which turns a stream of one-, two- and three-byte codes into words stored
 * in fixed slots of wordLength bytes. The header's codeLimits split code values into ranges, and
 * in these tests the first six words are held in memory while later words are read from the file.
 * The file may be scrambled by dictionaryScramble, whose output depends only on the byte offset.
 * Expand fills a text buffer up to a length, and NextWord returns one word per call. Load takes
 * words from a CFileA, either on demand or ahead of time through ReadAhead.
 */
#include "app/core/dictionary_scrambling.h"
#include "app/core/filea.h"
#include "app/core/word_dictionary.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

namespace {

using vlm::ExpandStatus;

// W = 4; one-byte codes 0-2 (L1 = 2), two-byte values 768-770 (L2, L3), three-byte from 771 * 256 (L4).
constexpr int kW = 4;
const std::vector<std::string> kWords{"a ", "bb ", "cccc", "dd", "e", "ffff", "g ", "hhh"};

std::string dictionaryBytes(bool scrambled) {
    std::string bytes;
    // Each word is padded with zeros to kW bytes, so word n starts at byte n × 4, and a word
    // shorter than the slot ends with a zero.
    for (const auto& w : kWords) bytes += w + std::string(kW - w.size(), '\0');
    if (scrambled) vlm::dictionaryScramble(bytes.data(), bytes.size(), 0);
    return bytes;
}

vlm::DictionaryHeader testHeader() {
    vlm::DictionaryHeader h;
    h.wordLength = kW;
    h.codeLimits = {0, 2, 768, 770, 771 * 256, 0xFFFFFF};
    return h;
}

struct Expanded {
    ExpandStatus status;
    std::string text;
    std::size_t used;
};

Expanded expand(vlm::WordDictionary& d, std::vector<std::uint8_t> codes, std::size_t length) {
    // Expand may write up to a whole word past the requested length, so the buffer has kW spare
    // bytes. The 0x7F filler shows which bytes were written.
    std::string out(length + kW, '\x7F');
    std::size_t used = 0;
    const auto status = d.Expand(out.data(), length, codes.data(), codes.size(), &used);
    return {status, out.substr(0, length), used};
}

TEST(WordDictionary, ExpandsCodesOfEachWidth) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> codes;
        std::string text;
    };
    const std::vector<Case> cases{
        {"L1 is a one-byte code", {2}, "cccc"},
        {"L1 + 1 starts a two-byte code", {3, 0}, "dd"},
        {"L3 is held in memory", {3, 2}, "ffff"},
        {"L3 + 1 starts a three-byte code", {3, 3, 0}, "g "},
        {"a mix", {0, 1, 3, 1, 3, 3, 1}, "a bb ehhh"},
    };
    for (const bool scrambled : {false, true}) {
        vlm::WordDictionary d;
        ASSERT_TRUE(d.LoadFromBytes(testHeader(), dictionaryBytes(scrambled), scrambled));
        for (const auto& c : cases) {
            const auto r = expand(d, c.codes, c.text.size());
            EXPECT_EQ(r.status, ExpandStatus::Ok) << c.name;
            EXPECT_EQ(r.text, c.text) << c.name << (scrambled ? " (scrambled)" : "");
            EXPECT_EQ(r.used, c.codes.size()) << c.name;
        }
    }
}

TEST(WordDictionary, AShortWordLeavesItsZeroBehind) {
    vlm::WordDictionary d;
    ASSERT_TRUE(d.LoadFromBytes(testHeader(), dictionaryBytes(false), false));
    std::string out(2 + kW, '\x7F');
    const std::vector<std::uint8_t> codes{3, 0};
    ASSERT_EQ(d.Expand(out.data(), 2, codes.data(), codes.size()), ExpandStatus::Ok);
    // The length stops after "dd", yet the zero that pads the slot is still written just past it.
    EXPECT_EQ(out[2], '\0');
}

TEST(WordDictionary, StopsAtTheLengthAndReadsNothingForZero) {
    vlm::WordDictionary d;
    ASSERT_TRUE(d.LoadFromBytes(testHeader(), dictionaryBytes(false), false));
    // The rest of the codes is not read, even when it is damaged.
    EXPECT_EQ(expand(d, {0, 0xFF, 0xFF, 0xFF}, 2).status, ExpandStatus::Ok);
    const auto none = expand(d, {}, 0);
    EXPECT_EQ(none.status, ExpandStatus::Ok);
    EXPECT_EQ(none.used, 0u);
}

TEST(WordDictionary, DamagedCodesAreReportedNotRead) {
    vlm::WordDictionary d;
    auto h = testHeader();
    h.codeLimits[2] = 769;  // two-byte values from 769: 768 names nothing
    h.codeLimits[3] = 771;
    h.codeLimits[4] = 772 * 256;
    ASSERT_TRUE(d.LoadFromBytes(h, dictionaryBytes(false), false));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> codes;
        std::size_t length;
        ExpandStatus status;
    };
    // With L2 = 769: {0} gives only 2 of the 5 bytes, and a lone 3 needs a second byte. {3, 5} =
    // 773 is above L3 = 771 and needs a third byte. {3, 0} = 768 is below L2, and 0xFFFFFF lies
    // far past the eight words.
    const std::vector<Case> cases{
        {"codes end before the text", {0}, 5, ExpandStatus::TruncatedBlock},
        {"a two-byte code cut off", {3}, 2, ExpandStatus::TruncatedBlock},
        {"a three-byte code cut off", {3, 5}, 2, ExpandStatus::TruncatedBlock},
        {"a two-byte value below L2", {3, 0}, 2, ExpandStatus::CodeOutsideDictionary},
        {"a three-byte word beyond the file", {0xFF, 0xFF, 0xFF}, 2, ExpandStatus::CodeOutsideDictionary},
    };
    for (const auto& c : cases) EXPECT_EQ(expand(d, c.codes, c.length).status, c.status) << c.name;
}

TEST(WordDictionary, RefusesImpossibleHeaders) {
    struct Case {
        const char* name;
        std::uint16_t wordLength;
        std::array<std::int32_t, 6> limits;
        std::size_t fileBytes;
    };
    // Two-byte values must start at (L1 + 1) × 256 and three-byte values at (L3 + 1) × 256; 700 is
    // below 768, and 770 × 256 is below 771 × 256. The in-memory words take (2 + 1 + 770 − 768 +
    // 1) × 4 = 24 bytes, more than the 8 given.
    const std::vector<Case> cases{
        {"word length 0", 0, {0, 2, 768, 770, 771 * 256, 0}, 32},
        {"L1 above a byte", 4, {0, 256, 257 * 256, 257 * 256, 0x1000000, 0}, 1 << 20},
        {"L1 negative", 4, {0, -5, 768, 770, 771 * 256, 0}, 32},
        {"two-byte values overlapping one-byte codes", 4, {0, 2, 700, 770, 771 * 256, 0}, 32},
        {"L3 beyond two bytes", 4, {0, 2, 768, 70000, 70001 * 256, 0}, 1 << 20},
        {"three-byte values overlapping two-byte ones", 4, {0, 2, 768, 770, 770 * 256, 0}, 32},
        {"file shorter than the words held in memory", 4, {0, 2, 768, 770, 771 * 256, 0}, 8},
    };
    for (const auto& c : cases) {
        vlm::DictionaryHeader h;
        h.wordLength = c.wordLength;
        h.codeLimits = c.limits;
        vlm::WordDictionary d;
        EXPECT_FALSE(d.LoadFromBytes(h, std::string(c.fileBytes, 'x'), false)) << c.name;
    }
}

TEST(DictionaryScrambling, DependsOnlyOnTheOffset) {
    std::string whole(64, 'q');
    vlm::dictionaryScramble(whole.data(), whole.size(), 0);
    std::string tail(24, 'q');
    vlm::dictionaryScramble(tail.data(), tail.size(), 40);
    // Scrambling 24 bytes from offset 40 gives the same bytes as the tail of a scramble from
    // offset 0. The first 24 bytes differ, so the offset matters.
    EXPECT_EQ(whole.substr(40), tail);
    EXPECT_NE(whole.substr(0, 24), tail);
}

}  // namespace

namespace {

TEST(WordDictionary, NextWordStepsOneCodeAtATime) {
    vlm::WordDictionary d;
    ASSERT_TRUE(d.LoadFromBytes(testHeader(), dictionaryBytes(true), true));
    const std::vector<std::uint8_t> codes{0, 3, 1, 3, 3, 1, 3};
    std::size_t in = 0;
    std::vector<std::pair<std::string, std::size_t>> words;  // word, position after it
    const char* word = nullptr;
    std::size_t bytes = 0;
    // Each call advances in past one code and returns the word's bytes without its padding zero.
    while (d.NextWord(codes.data(), codes.size(), in, word, bytes) == ExpandStatus::Ok)
        words.emplace_back(std::string(word, bytes), in);
    EXPECT_EQ(words, (std::vector<std::pair<std::string, std::size_t>>{{"a ", 1}, {"e", 3}, {"hhh", 6}}));
    EXPECT_EQ(in, 6u);  // the cut-off code at the end is not taken
    // The final lone 3 starts a code that is cut off, so NextWord reports TruncatedBlock and in
    // stays at 6.
    EXPECT_EQ(d.NextWord(codes.data(), codes.size(), in, word, bytes), ExpandStatus::TruncatedBlock);
}

}  // namespace

// Words read ahead from the file expand as words read when a code names them,
// scrambled or not, and a second read-ahead finds them all held.
TEST(WordDictionary, WordsReadAheadExpandAsWordsReadOnDemand) {
    // Enough three-byte words for several chunks of the file.
    constexpr int kFileWords = 60000;
    std::string plain = dictionaryBytes(false);
    // 1000 + i % 9000 always has four digits, so each file word fills its 4-byte slot with no
    // zero.
    for (int i = 0; i < kFileWords; ++i) plain += std::to_string(1000 + i % 9000).substr(0, kW);
    const vlm::test::TempFolder folder;
    for (const bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled);
        std::string bytes = plain;
        if (scrambled) vlm::dictionaryScramble(bytes.data(), bytes.size(), 0);
        vlm::test::writeFile(folder.file("dictionary"), bytes);
        CFileA file;
        ASSERT_TRUE(file.Open(folder.file("dictionary"), CFileA::modeRead, 0, 0));
        vlm::WordDictionary ahead, onDemand;
        ASSERT_TRUE(ahead.Load(testHeader(), file, scrambled));
        // Both dictionaries load from the same open file. Only ahead reads ahead, so onDemand must
        // fetch each word when a code names it.
        ASSERT_TRUE(onDemand.Load(testHeader(), file, scrambled));
        std::size_t read = 0;
        // Each ReadAhead call reads at most 64 KiB and returns the bytes it took. The total covers
        // the file except the 6 × 4 bytes of words already held in memory.
        for (std::size_t step; (step = ahead.ReadAhead(64 << 10, bytes.size())) > 0;) read += step;
        EXPECT_GE(read, bytes.size() - 6 * kW);
        EXPECT_EQ(ahead.ReadAhead(64 << 10, bytes.size()), 0u);
        // Words 6 on are in the file: three-byte values from 771 * 256.
        for (int word = 6; word < kFileWords + 8; word += 997) {
            // Word n ≥ 6 has the value L4 + (n − 6), which is split below into three big-endian
            // code bytes.
            const std::int64_t v = 771 * 256 + (word - 6);
            const std::vector<std::uint8_t> codes{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                                                  static_cast<std::uint8_t>(v)};
            const auto a = expand(ahead, codes, 2), b = expand(onDemand, codes, 2);
            EXPECT_EQ(a.status, b.status) << word;
            EXPECT_EQ(a.text, b.text) << word;
            // Word n sits at byte n × 4 of the unscrambled file, and scrambled files must expand
            // to the same plain text.
            EXPECT_EQ(a.text, plain.substr(static_cast<std::size_t>(word) * kW, 2)) << word;
        }
    }
}
