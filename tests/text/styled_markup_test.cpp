// The markup reader: style blocks, class properties carried from class to
// class, line-break tags, FONT ranges, and malformed tags that must never
// style past the text.
#include "text/core/styled_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vlm::text::MarkupRange;
using vlm::text::readStyledMarkup;

namespace {

vlm::LogFont templateFont() {
    vlm::LogFont font;
    font.setFace("Template Face");
    font.height = 140;
    return font;
}

const char kTwoClasses[] =
    "<STYLE>.style0 {font-family:Amiri ;font-size:14pt ;font-weight:400 ;font-style:normal ;color:#000000 ;"
    "background:#ffffff ;text-decoration:none;}\r\n"
    ".style1 {font-family:Other ;font-size:20pt ;font-weight:700 ;font-style:italic ;color:#ff0000 ;"
    "background:#00ff00 ;text-decoration:underline;}\r\n</STYLE>";

}  // namespace

TEST(StyledMarkup, RefusesMarkupWithoutAStyleBlock) {
    for (const char* markup : {"", "plain text", "<STYLE> .a {color:#ff0000;}", "style STYLE lower case first"}) {
        EXPECT_FALSE(readStyledMarkup(markup, templateFont()).has_value()) << markup;
    }
}

TEST(StyledMarkup, ClassesTakeTheirPropertiesAndCarryTheRest) {
    // A property a class leaves out is looked for further on in the block, so
    // only the last class may list fewer than all seven.
    const std::string markup = std::string(
        "<STYLE>.style0 {font-family:Template Face;font-size:14pt ;font-weight:700;font-style:normal;"
        "color:#000000;background:#ffffff;text-decoration:none;}\r\n"
        ".style1 {font-family:Second ;font-size:10pt;font-weight:400;font-style:ITALIC;color:#102030;"
        "background:#0a0b0c ;text-decoration:line-through;}\r\n"
        ".style2 {color:#405060;}</STYLE><br>x");
    const auto read = readStyledMarkup(markup, templateFont());
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->classes.size(), 3u);
    const auto& c = read->classes;
    EXPECT_EQ(c[0].font.face(), "Template Face");
    EXPECT_EQ(c[0].font.height, 140);
    EXPECT_EQ(c[0].font.weight, 700);
    EXPECT_EQ(c[0].textColor, vlm::rgb(0, 0, 0));
    EXPECT_EQ(c[0].backColor, vlm::rgb(255, 255, 255));
    EXPECT_EQ(c[1].font.face(), "Second");
    EXPECT_EQ(c[1].font.height, 100);
    EXPECT_EQ(c[1].font.italic, 1);
    EXPECT_EQ(c[1].font.strikeOut, 1);
    EXPECT_EQ(c[1].font.underline, 0);
    EXPECT_EQ(c[1].backColor, vlm::rgb(0x0a, 0x0b, 0x0c));
    // Only a colour: the font and background of the class before stay.
    EXPECT_EQ(c[2].textColor, vlm::rgb(0x40, 0x50, 0x60));
    EXPECT_EQ(c[2].font, c[1].font);
    EXPECT_EQ(c[2].backColor, c[1].backColor);
    EXPECT_EQ(read->text, "\nx");
}

TEST(StyledMarkup, BadPropertyValuesKeepThePreviousOnes) {
    struct Case {
        const char* block;
        int height;
        int weight;
        vlm::ColorRef color;
        std::string face;
    };
    const Case cases[] = {
        // No closing ";": the property is ignored.
        {".s {font-size:20pt}", 140, 400, 0, "Template Face"},
        {".s {font-size:abc;}", 140, 400, 0, "Template Face"},
        {".s {font-size:0;}", 140, 400, 0, "Template Face"},
        {".s {font-weight:99999;}", 140, 400, 0, "Template Face"},
        {".s {color:#12;}", 140, 400, 0, "Template Face"},
        {".s {color:#zz0000;}", 140, 400, 0, "Template Face"},
        {".s {font-size:9 pt;font-weight: 300 ;color: # 0000ff ;}", 90, 300, vlm::rgb(0, 0, 255), "Template Face"},
        // A face name keeps at most 31 characters.
        {".s {font-family:ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789;}", 140, 400, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
    };
    for (const Case& c : cases) {
        const auto read = readStyledMarkup(std::string("STYLE") + c.block + "STYLE", templateFont());
        ASSERT_TRUE(read.has_value()) << c.block;
        ASSERT_EQ(read->classes.size(), 1u) << c.block;
        EXPECT_EQ(read->classes[0].font.height, c.height) << c.block;
        EXPECT_EQ(read->classes[0].font.weight, c.weight) << c.block;
        EXPECT_EQ(read->classes[0].textColor, c.color) << c.block;
        EXPECT_EQ(read->classes[0].font.face(), c.face) << c.block;
    }
}

TEST(StyledMarkup, BodyTextAndRanges) {
    struct Case {
        const char* body;
        const char* text;
        std::vector<MarkupRange> ranges;
    };
    const Case cases[] = {
        {"<br>ab<BR >c< br>", "\nab\nc\n", {}},
        // A "br" with a slash or an attribute is a dropped tag in the text and in the ranges alike.
        {"a<br/>b<br x>c", "abc", {}},
        {"a<FONT class=\"style1\">bcd</FONT>e", "abcde", {{1, 3, 1}}},
        // Style 0 changes nothing; a second opening tag replaces the first.
        {"<FONT class=\"style0\">ab</FONT>", "ab", {}},
        {"<FONT class=\"style1\">ab<FONT class=\"style2\">cd</FONT>", "abcd", {{2, 2, 2}}},
        // Never closed: not applied.
        {"<FONT class=\"style1\">ab", "ab", {}},
        // Classes the block does not have, numbers that are not numbers, negative numbers.
        {"<FONT class=\"style3\">ab</FONT>", "ab", {}},
        {"<FONT class=\"style99999999999\">ab</FONT>", "ab", {}},
        {"<FONT class=\"style-1\">ab</FONT>", "ab", {}},
        {"<FONT class=\"stylex\">ab</FONT>", "ab", {}},
        // "style" only counts inside its own tag.
        {"<FONT>ab</FONT> style1", "ab style1", {}},
        // A "<" without ">" swallows the rest; a stray ">" is text.
        {"ab<FONT class=\"style1\"", "ab", {}},
        {"a>b", "a>b", {}},
        {"<FONT class=\"style2\"><br>x<br></FONT>", "\nx\n", {{0, 3, 2}}},
        {"<></><font><  >x", "x", {}},
    };
    // The body starts at the first tag after the block: an opening <p> (dropped) keeps the case's first characters.
    for (const Case& c : cases) {
        // Three classes: the block runs from the first STYLE to the second.
        const std::string three = std::string("<STYLE>.style0{color:#000000;}.style1{color:#ff0000;}"
                                              ".style2{color:#0000ff;}</STYLE><p>") +
                                  c.body;
        const auto read = readStyledMarkup(three, templateFont());
        ASSERT_TRUE(read.has_value()) << c.body;
        ASSERT_EQ(read->classes.size(), 3u);
        EXPECT_EQ(read->text, c.text) << c.body;
        EXPECT_EQ(read->ranges, c.ranges) << c.body;
        for (const MarkupRange& r : read->ranges) {
            EXPECT_LE(r.start + r.count, static_cast<int>(read->text.size())) << c.body;
        }
    }
}

TEST(StyledMarkup, ExportHeaderClasses) {
    const auto read = readStyledMarkup(std::string(kTwoClasses) + "<br>", templateFont());
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->classes.size(), 2u);
    EXPECT_EQ(read->classes[0].font.face(), "Amiri");
    EXPECT_EQ(read->classes[1].font.face(), "Other");
    EXPECT_EQ(read->classes[1].font.height, 200);
    EXPECT_EQ(read->classes[1].font.weight, 700);
    EXPECT_EQ(read->classes[1].font.italic, 1);
    EXPECT_EQ(read->classes[1].font.underline, 1);
    EXPECT_EQ(read->classes[1].textColor, vlm::rgb(255, 0, 0));
    EXPECT_EQ(read->classes[1].backColor, vlm::rgb(0, 255, 0));
    EXPECT_EQ(read->text, "\n");
}

TEST(StyledMarkup, TooManyClassesAreRefused) {
    std::string block = "STYLE";
    for (int i = 0; i <= vlm::text::kMaxMarkupClasses; ++i) block += ".c{color:#000000;}";
    block += "STYLE";
    EXPECT_FALSE(readStyledMarkup(block, templateFont()).has_value());
}
