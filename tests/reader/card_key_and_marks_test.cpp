// Card keys, the mark styles of the three panes and the ranges that card and
// hit marks cover.
#include "notes/core/card_key.h"
#include "reader/core/mark_ranges.h"
#include "reader/core/view_styles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vlm::notes::CardKey;
using vlm::reader::MarkRange;

// Each case either formats to the exact text shown or is refused, and every accepted text must
// parse back to the same key. The accepted texts show the layout: the letter b, then the five
// fields as 6, 7, 1, 7 and 7 digits with leading zeros, so {1, 120, 0, 120, 180} gives b 000001
// 0000120 0 0000120 0000180.
TEST(CardKey, FormatsReadsAndRefusesWhatDoesNotFit) {
    struct Case {
        CardKey key;
        const char* text;  // nullptr: refused
    };
    // Each refused key breaks one field: a book of seven digits, a position or an end of eight
    // digits, a part of two digits, or a negative value.
    const Case cases[] = {
        {{1, 120, 0, 120, 180}, "b0000010000120000001200000180"},
        {{999999, 9999999, 2, 9999999, 9999999}, "b9999999999999299999999999999"},
        {{0, 0, 0, 0, 0}, "b0000000000000000000000000000"},
        {{1000000, 0, 0, 0, 0}, nullptr},
        {{1, 10000000, 0, 0, 0}, nullptr},
        {{1, 0, 10, 0, 0}, nullptr},
        {{1, 0, 0, 0, 10000000}, nullptr},
        {{-1, 0, 0, 0, 0}, nullptr},
        {{1, 0, 0, -5, 0}, nullptr},
    };
    for (const Case& c : cases) {
        const auto text = vlm::notes::formatCardKey(c.key);
        if (!c.text) {
            // The streamed *text is evaluated only when the expectation fails, which is when a
            // value came back, so it prints the text that should have been refused.
            EXPECT_FALSE(text) << *text;
            continue;
        }
        ASSERT_TRUE(text) << c.text;
        EXPECT_EQ(text->size(), vlm::notes::kCardKeyLength);
        EXPECT_EQ(*text, c.text);
        // Parsing the formatted text must give back every field, so formatting and parsing agree
        // on field order and widths.
        EXPECT_EQ(vlm::notes::parseCardKey(*text), c.key);
    }
    // Hand-made and imported keys: short, wrong letter, a non-digit in a field.
    for (const char* bad : {"b000001000012000000120000018", "a0000010000120000001200000180",
                            "b0000010000120000001200 00180", "b000001000012000000120000018x"})
        EXPECT_FALSE(vlm::notes::parseCardKey(bad)) << bad;
}

// For each part 0 to 2, the plain, card and hit styles are checked. displayStyleOf maps style 0 to
// the part's plain style and passes any other style, here 7, through unchanged.
TEST(ViewStyles, PlainCardAndHitStylesOfEachPart) {
    struct Case {
        int part, plain, card, hit;
    };
    for (const Case& c : {Case{0, 0, 2, 3}, Case{1, 5, 6, 7}, Case{2, 9, 10, 11}}) {
        EXPECT_EQ(vlm::reader::plainDisplayStyle(c.part), c.plain);
        EXPECT_EQ(vlm::reader::displayStyleOf(c.part, 0), c.plain);
        EXPECT_EQ(vlm::reader::displayStyleOf(c.part, 7), 7);
        EXPECT_EQ(vlm::reader::cardStyleOf(c.part), c.card);
        EXPECT_EQ(vlm::reader::hitStyleOf(c.part), c.hit);
    }
}

// With book 3, part 0, range 8 to 100 and text length 80, the first key gives {10, 10}. The key
// starting at 5 is dropped even though it ends inside the range. The 50-900 key is cut to the text
// as {50, 30}, and 70-75 gives {70, 5}. Each range is a start and a count.
TEST(CardRanges, OnlyCardsOfThisBookAndPartStartingInTheRange) {
    const std::vector<std::string> keys{
        "b0000030000000000000100000020",  // book 3, part 0, 10-20
        "b0000030000000100000300000040",  // part 1: another pane
        "b0000040000000000000100000020",  // another book
        "b0000030000000000000050000030",  // starts before from, reaches in
        "b0000030000000000000500000900",  // runs past the text: cut
        "b0000030000000000000600000055",  // end before start: nothing
        "damaged key",
        "b0000030000000000000700000075",
    };
    EXPECT_EQ(vlm::reader::cardRanges(keys, 3, 0, 8, 100, 80),
              (std::vector<MarkRange>{{10, 10}, {50, 30}, {70, 5}}));
    EXPECT_EQ(vlm::reader::cardRanges(keys, 3, 1, 0, 100, 80), (std::vector<MarkRange>{{30, 10}}));
    // Starting at 11 drops the card at 10, and a limit of 50 also drops the card starting at 50,
    // so the range's end is exclusive.
    EXPECT_TRUE(vlm::reader::cardRanges(keys, 3, 0, 11, 50, 80).empty());
}

TEST(HitMarkEnd, WordWithItsSeparatorButNeverIntoAPageNotDecoded) {
    // Alpha sits at 0 to 4, a blank at 5, beta at 6 to 9, a line end at 10 and gamma at 11 to 15.
    const std::u16string page = u"alpha beta\ngamma";
    struct Case {
        const char* name;
        std::u16string text;
        int p;
        int end;
    };
    std::u16string undecodedNext = u"one two";
    // The null characters after the words make the rest of the text a page not yet decoded, so the
    // mark on two ends at 7 without taking a separator.
    undecodedNext.append(8, u'\0');
    const Case cases[] = {
        {"followed by a blank", page, 0, 6},
        {"followed by a line end", page, 6, 11},
        {"last word stops before the last character", page, 11, 15},
        {"last character but one", u"ab", 0, 1},
        {"word at the end of a page, next page not decoded", undecodedNext, 4, 7},
    };
    // An empty decoder is passed, since every hit in these cases falls on decoded characters.
    for (const Case& c : cases)
        EXPECT_EQ(vlm::reader::hitMarkEnd(c.text, c.p, {}), c.end) << c.name;

    // A hit on a page not decoded yet decodes that page first.
    std::u16string text(16, u'\0');
    // The decoder records the position it was asked for and writes page one over the first nine
    // nulls. The hit at 5 then covers one plus its line end at 8, so the end is 9.
    int decoded = -1;
    const auto decode = [&](int position) {
        decoded = position;
        const std::u16string first = u"page one\n";
        std::copy(first.begin(), first.end(), text.begin());
    };
    EXPECT_EQ(vlm::reader::hitMarkEnd(text, 5, decode), 9);
    EXPECT_EQ(decoded, 5);
}
