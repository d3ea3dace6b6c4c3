// The frame's own settings files: the tool-bar and search settings, the
// search range and the profile's placement text, byte for byte.
#include "platform/le_bytes.h"
#include "frame/core/bar_settings_file.h"
#include "search/core/search_range_file.h"
#include "frame/core/window_pos_text.h"

#include <gtest/gtest.h>

namespace {

using namespace vlm::frame;
using namespace vlm::search;

// Every 32-bit field gets its own value, counting up from 100, so a field's value shows where it
// was written. The nine visibility flags take 100-108, tool tips 109, icon size 110, and the
// sixteen search fields 111-126.
BarSettings distinctBarSettings() {
    BarSettings s;
    std::uint32_t next = 100;
    for (auto& v : s.m_bToolBarVisible) v = next++;
    s.m_bToolBarTips = next++;
    s.m_nToolBarIconSize = next++;
    for (auto* v : {&s.SearchOptionBenEbn, &s.SearchOptionIgnoreDigits, &s.SearchOptionDiacritics, &s.g_bFindKashida,
                    &s.g_bFindDiacritics, &s.g_bFindAlefHamza, &s.g_bFindCase, &s.g_bFindWholeWords,
                    &s.g_bFindControlChars, &s.g_bFindAllWords, &s.g_nFindMatch, &s.g_nFindInclude,
                    &s.g_nFindIncludeData, &s.g_nFindCaller, &s.g_nFindCallerContext, &s.g_nFindCommand})
        *v = next++;
    // The find text is five UTF-16 units, so it takes 10 bytes in the file.
    s.g_awFindText = u"\u0628\u0633\u0645 x";
    s.MessageShowFlags = {1, 0, 1, 1, 0};
    return s;
}

TEST(BarSettingsFile, RoundTripsByteForByteWithFieldsAtTheirOffsets) {
    const BarSettings written = distinctBarSettings();
    const std::string b = barSettingsBytes(written);
    // That is 112 bytes of fixed fields up to and including the text length, 2 bytes for each of
    // the 5 text units, and 1 byte for each of the 5 message flags.
    ASSERT_EQ(b.size(), 112u + 2 * 5 + 5);
    EXPECT_EQ(vlm::LeReader(b).u32(), 100u) << "Study bar";
    // The ninth visibility flag (108) sits at 8 × 4 = 32, so the flags are 4 bytes apart from
    // offset 0.
    EXPECT_EQ(vlm::LeReader(b, 32).u32(), 108u) << "Pictures bar";
    EXPECT_EQ(vlm::LeReader(b, 36).u32(), 109u) << "tool tips";
    EXPECT_EQ(vlm::LeReader(b, 44).u32(), 111u) << "ben = ebn";
    // The sixteenth search field, 111 + 15 = 126, sits at 44 + 15 × 4 = 104, right before the text
    // length at 108.
    EXPECT_EQ(vlm::LeReader(b, 104).u32(), 126u) << "find direction";
    EXPECT_EQ(vlm::LeReader(b, 108).u32(), 5u) << "find text length in UTF-16 units";
    EXPECT_EQ(vlm::LeReader(b, 112).u16(), 0x0628u);
    // After the text at 112-121 comes one byte per message flag.
    EXPECT_EQ(b.substr(122), std::string("\1\0\1\1\0", 5));

    BarSettings read;
    // Parsing reads as many message flags as the catalogue already sized in MessageShowFlags, so
    // it is set to the 5 that were written.
    read.MessageShowFlags.assign(5, 1);
    ASSERT_EQ(parseBarSettings(b, read), BarSettingsParse::Read);
    EXPECT_EQ(read, written);
    // Writing the parsed settings again must give the same bytes.
    EXPECT_EQ(barSettingsBytes(read), b);
}

// The file holds 3 message flags. A larger catalogue keeps its preset 1 for the extra flags, and a
// smaller one drops the saved bytes past its size.
TEST(BarSettingsFile, MessageSwitchesFollowTheCurrentCatalogue) {
    BarSettings saved;
    saved.MessageShowFlags = {0, 0, 0};
    const std::string b = barSettingsBytes(saved);
    const struct {
        const char* what;
        std::size_t catalogue;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"more messages than saved: the new ones stay shown", 5, {0, 0, 0, 1, 1}},
        {"fewer messages: the extra bytes are ignored", 2, {0, 0}},
        {"no catalogue", 0, {}},
    };
    for (const auto& c : cases) {
        BarSettings read;
        read.MessageShowFlags.assign(c.catalogue, 1);
        ASSERT_EQ(parseBarSettings(b, read), BarSettingsParse::Read) << c.what;
        EXPECT_EQ(read.MessageShowFlags, c.expected) << c.what;
    }
}

// Every damaged case must return Damaged and leave read equal to its copy from before, so a bad
// file changes no field.
TEST(BarSettingsFile, ShortFilesAndTextsPastTheEndChangeNothing) {
    const std::string good = barSettingsBytes(distinctBarSettings());
    std::string hugeText = good;
    hugeText.replace(108, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    // This keeps the 10 text bytes but states 6 units, which would need 12.
    std::string oneUnitTooMany = good.substr(0, 112 + 10);
    oneUnitTooMany.replace(108, 4, std::string("\x06\0\0\0", 4));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut before the text length", good.substr(0, 111)},
        {"text length past the end", hugeText},
        {"text one unit longer than the file", oneUnitTooMany},
        {"cut inside the text", good.substr(0, 115)},
    };
    for (const auto& c : cases) {
        BarSettings read;
        read.MessageShowFlags.assign(5, 1);
        const BarSettings before = read;
        EXPECT_EQ(parseBarSettings(c.bytes, read), BarSettingsParse::Damaged) << c.what;
        EXPECT_EQ(read, before) << c.what;
    }
    // 122 bytes ends just after the text; with no flag bytes at all the parse still returns Read.
    BarSettings read;
    EXPECT_EQ(parseBarSettings(good.substr(0, 122), read), BarSettingsParse::Read)
        << "a file that ends with the find text only lacks message switches";
}

// Two intervals, the second above 32 bits, two books with choice digits, a beliefs count, and two
// ranges, the second with an empty name.
SearchRangeState sampleRange() {
    SearchRangeState s;
    s.m_aSearchRange = {{1, 0, 99}, {7, 0x1'0000'0002ull, 0x1'0000'00FFull}};
    s.g_aRangeBooks = {{0, '1', '2'}, {5, '0', '1'}};
    s.g_nRangeBeliefs = 3;
    s.g_aRangeOthers = {{"range", 5, 1, 9}, {"", 7, 0, 0}};
    return s;
}

// Each interval is a u32 and two u64s, 20 bytes. Books are written field by field: all ids, then
// every footnotes choice, then every commentary choice. The ranges likewise: all names with their
// lengths, then each numeric field across both ranges in turn.
TEST(SearchRangeFile, BlocksSitInTheirOrderAndRoundTrip) {
    const SearchRangeState s = sampleRange();
    std::string expected;
    vlm::appendU32(expected, 2);
    vlm::appendU32(expected, 1), vlm::appendU64(expected, 0), vlm::appendU64(expected, 99);
    vlm::appendU32(expected, 7), vlm::appendU64(expected, 0x1'0000'0002ull), vlm::appendU64(expected, 0x1'0000'00FFull);
    vlm::appendU32(expected, 2);
    vlm::appendU32(expected, 0), vlm::appendU32(expected, 5);
    expected += "10";  // footnotes choices
    expected += "21";  // commentary choices
    vlm::appendU32(expected, 3);
    vlm::appendU32(expected, 2);
    vlm::appendU32(expected, 5), expected += "range";
    vlm::appendU32(expected, 0);
    vlm::appendU32(expected, 5), vlm::appendU32(expected, 7);
    vlm::appendU32(expected, 1), vlm::appendU32(expected, 0);
    vlm::appendU32(expected, 9), vlm::appendU32(expected, 0);
    EXPECT_EQ(searchRangeFileBytes(s), expected);

    SearchRangeState read;
    ASSERT_EQ(parseSearchRangeFile(expected, read), SearchRangeParse::Read);
    EXPECT_EQ(read, s);

    // With every list empty, the four counts (intervals, books, beliefs, ranges) make 16 zero
    // bytes.
    const std::string empty = searchRangeFileBytes(SearchRangeState{});
    EXPECT_EQ(empty, std::string(16, '\0')) << "empty blocks write only their counts";
    ASSERT_EQ(parseSearchRangeFile(empty, read), SearchRangeParse::Read);
    EXPECT_EQ(read, SearchRangeState{});
}

TEST(SearchRangeFile, DamagedFilesLeaveTheRangeAsItWas) {
    const std::string good = searchRangeFileBytes(sampleRange());
    const auto withU32 = [&](std::size_t at, std::uint32_t v) {
        std::string b = good, field;
        vlm::appendU32(field, v);
        return b.replace(at, 4, field);
    };
    // books = 4 + 2 × 20 = 44 is the book count's offset. others = 44 + 4 + 2 × (4 + 1 + 1) + 4 =
    // 64 adds the book count, each book's id and two choices, and the beliefs count. firstName =
    // 68 follows the range count.
    const std::size_t books = 4 + 2 * 20, others = books + 4 + 2 * 6 + 4, firstName = others + 4;
    std::string badChoice = good;
    // books + 4 + 8 = 56 is the first footnotes choice, after the count and the two ids.
    badChoice[books + 4 + 8] = '3';
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"interval count past the end", withU32(0, 3)},
        {"interval count absurd", withU32(0, 0xFFFFFFFFu)},
        {"book count past the end", withU32(books, 1000)},
        {"book count absurd", withU32(books, 0x80000000u)},
        {"choice that is no digit 0-2", badChoice},
        {"range count past the end", withU32(others, 3)},
        {"name length past the end", withU32(firstName, 0xFFFFFF00u)},
        {"cut inside the end values", good.substr(0, good.size() - 1)},
        {"cut before the beliefs count", good.substr(0, books + 4 + 12)},
        {"a byte after the last block", good + "x"},
    };
    for (const auto& c : cases) {
        // The beliefs count is set to 77, unlike the good file's 3, so a parse that wrote part of
        // the file before failing would show.
        SearchRangeState read = sampleRange();
        read.g_nRangeBeliefs = 77;
        const SearchRangeState before = read;
        EXPECT_EQ(parseSearchRangeFile(c.bytes, read), SearchRangeParse::Damaged) << c.what;
        EXPECT_EQ(read, before) << c.what;
    }
}

// A placement needs ten comma-separated integers. Leading spaces and text after the tenth are
// accepted, and -1 is kept as 0xFFFFFFFF. Fewer numbers, a trailing comma, a non-digit, another
// separator, or a value past the 32-bit range read by that field all give nothing. Each parsed
// placement carries 44 as its first member, which the text does not hold.
TEST(WindowPosText, TenNumbersOrNothing) {
    const struct {
        const char* text;
        bool ok;
        vlm::WindowPlacement expected;
    } cases[] = {
        {"2,3,-1,-1,-8,-8,100,80,900,700", true, {44, 2, 3, -1, -1, -8, -8, 100, 80, 900, 700}},
        {" 0, 1,0,0,0,0,10,20,810,620 and more", true, {44, 0, 1, 0, 0, 0, 0, 10, 20, 810, 620}},
        {"-1,1,0,0,0,0,0,0,1,1", true, {44, 0xFFFFFFFFu, 1, 0, 0, 0, 0, 0, 0, 1, 1}},
        {"0,1,0,0,0,0,10,20,810", false, {}},
        {"0,1,0,0,0,0,10,20,810,", false, {}},
        {"", false, {}},
        {"0,1,0,0,0,0,10,20,810,x", false, {}},
        {"0;1;0;0;0;0;10;20;810;620", false, {}},
        {"0,1,0,0,0,0,10,20,810,2147483648", false, {}},
        {"4294967296,1,0,0,0,0,10,20,810,620", false, {}},
    };
    for (const auto& c : cases) {
        const auto p = parseWindowPos(c.text);
        ASSERT_EQ(p.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(*p, c.expected) << c.text;
        // Formatting a parsed placement and parsing it again must give the same placement.
        EXPECT_EQ(parseWindowPos(formatWindowPos(*p)), p) << c.text;
    }
    // The formatted text has no spaces and keeps negative values signed.
    EXPECT_EQ(formatWindowPos({44, 2, 3, -1, -1, -8, -8, 100, 80, 900, 700}), "2,3,-1,-1,-8,-8,100,80,900,700");
}

}  // namespace
