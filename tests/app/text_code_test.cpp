/*
 * Checks the conversion between the single-byte code page and Unicode against the builder's
 * codePage1256 table. The table lives in the app's CodeTable, and the tests cover its round trip,
 * the '?' replacement for unmapped characters, the Farsi yeh, the buffer forms with a length limit
 * and an optional terminator, duplicate table entries, and the report made for each call while the
 * table is empty. They also cover diacritic removal and check that the code-form and UTF-16-form
 * folding helpers agree over the whole table.
 */
#include "app/core/letter_folding.h"
#include "app/core/message_numbers.h"
#include "platform/asker.h"
#include "tests/app/sample_share.h"
#include "tools/builder/code_page.h"

#include <QString>

namespace vlm::test {
namespace {

class TextCodeTest : public SampleShareTest {};

TEST_F(TextCodeTest, EveryMappedCharacterRoundTrips) {
    const auto table = vlm::builder::codePage1256();
    // Code 0 is skipped. Each code from 1 to 255 must give exactly one UTF-16 unit and come back
    // to the same single byte.
    for (int c = 1; c < 256; ++c) {
        const std::string code(1, static_cast<char>(c));
        const QString unicode = app().CodeToUnicode(code);
        ASSERT_EQ(unicode.size(), 1);
        EXPECT_EQ(unicode[0].unicode(), table[static_cast<std::size_t>(c)]) << c;
        EXPECT_EQ(app().UnicodeToCode(unicode), code) << c;
    }
}

TEST_F(TextCodeTest, UnmappedCharactersBecomeTheReplacementCode) {
    const QString text = QString::fromUtf16(u"a\u05D0b\u4E2D\U0001F600c");  // Hebrew, CJK, a surrogate pair
    EXPECT_EQ(app().UnicodeToCode(text), "a?b???c");
    // Buffer form: the bytes of unmapped units are written, never left as they were.
    char buffer[8];
    // Filling with 0x55 exposes any byte left unwritten. Passing true writes a terminator, so
    // std::string reads exactly "?x".
    std::fill(std::begin(buffer), std::end(buffer), '\x55');
    app().UnicodeToCode(buffer, u"\u05D0x", true);
    EXPECT_EQ(std::string(buffer), "?x");
}

TEST_F(TextCodeTest, TheFarsiYehIsWrittenAsTheCodeTablesYeh) {
    // Code page 1256 has no Farsi yeh: typed or pasted text stores it as the
    // builder stores the books, so a Farsi word finds them.
    EXPECT_EQ(app().UnicodeToCode(QString::fromUtf16(u"\u0639\u0644\u06CC")), "\xDA\xE1\xED");
    // Both the Farsi yeh U+06CC and the Arabic yeh U+064A end up as the same code byte.
    EXPECT_EQ(app().UnicodeToCode(QString::fromUtf16(u"\u0639\u0644\u064A")), "\xDA\xE1\xED");
    // The builder's UTF-8 path maps the same three letters to the same bytes, so stored books and
    // typed words agree.
    EXPECT_EQ(*vlm::builder::encodeUtf8(vlm::builder::codePage1256(), "\xD8\xB9\xD9\x84\xDB\x8C"), "\xDA\xE1\xED");
}

TEST_F(TextCodeTest, BufferFormsHonourLengthAndTerminator) {
    char16_t wide[8];
    std::fill(std::begin(wide), std::end(wide), u'#');
    // Length 2 converts only the first two of the four codes. The true argument ends the output
    // there with a terminator.
    app().CodeToUnicode("\xC7\xE1\xE1\xE5", wide, true, 2);
    EXPECT_EQ(std::u16string(wide), u"ال");
    std::fill(std::begin(wide), std::end(wide), u'#');
    app().CodeToUnicode("ab", wide, false);
    // With false, no terminator is written, and the third unit keeps its '#'.
    EXPECT_EQ(std::u16string(wide, 3), u"ab#");

    char narrow[8];
    std::fill(std::begin(narrow), std::end(narrow), '#');
    app().UnicodeToCode(narrow, u"الله", false, 2);
    // Two of the four units are written, without a terminator, so the third byte is still '#'.
    EXPECT_EQ(std::string(narrow, 3), "\xC7\xE1#");
    app().UnicodeToCode(narrow, u"الله", true);
    EXPECT_EQ(std::string(narrow), "\xC7\xE1\xE1\xE5");
}

TEST_F(TextCodeTest, ACharacterTwiceInTheTableTakesTheLowerCode) {
    const auto saved = app().CodeTable;
    // 'A' now sits at both 0x41 and 0xF0, and the reverse lookup returns the lower code, 0x41.
    app().CodeTable[0xF0] = u'A';
    EXPECT_EQ(app().UnicodeToCode(QString("A")), "A");
    app().CodeTable[0x20] = u'A';
    // Once 'A' also sits at 0x20, that lower code wins, and the result is a blank.
    EXPECT_EQ(app().UnicodeToCode(QString("A")), " ");
    app().CodeTable = saved;
}

TEST_F(TextCodeTest, ConvertingBeforeTheTableIsLoadedReportsEachCall) {
    const auto saved = app().CodeTable;
    // An all-zero table counts as not loaded.
    app().CodeTable.fill(0);
    ScriptedAsker asker;
    {
        ScopedAsker scope(asker);
        EXPECT_EQ(app().CodeToUnicode(std::string("ab")), QString(2, QChar(0)));
        EXPECT_EQ(app().UnicodeToCode(QString("x")), "?");
        // Each call, even one with an empty string, asks once, which gives the three asks checked
        // below. Meanwhile the codes give zero characters and the unit gives '?'.
        EXPECT_EQ(app().UnicodeToCode(QString()), "");
    }
    app().CodeTable = saved;
    const auto asked = asker.asked();
    ASSERT_EQ(asked.size(), 3u);
    for (const auto& r : asked) EXPECT_EQ(r.number, vlm::message::kGivenText);
    // Each direction of conversion names its own number in the message body.
    EXPECT_NE(asked[0].body.find(" (1395) "), std::string::npos);
    EXPECT_NE(asked[1].body.find(" (1369) "), std::string::npos);
    EXPECT_NE(asked[0].body.find(" share "), std::string::npos);
}

TEST_F(TextCodeTest, RemoveDiacriticsTakesOutTheEightMarks) {
    struct Case {
        std::string in, out;
        bool changed;
    };
    const Case cases[] = {
        {"", "", false},
        {"\xC7\xE1\xE1\xE5", "\xC7\xE1\xE1\xE5", false},
        {"\xC8\xF3\xED\xF8\xF6\xE4\xF0", "\xC8\xED\xE4", true},
        {"\xF0\xF1\xF2\xF3\xF5\xF6\xF8\xFA", "", true},
        // Tatweel 0xDC and the codes between the marks (0xF4, 0xF7, 0xF9) stay.
        {"\xDC\xF4\xF7\xF9\xFB", "\xDC\xF4\xF7\xF9\xFB", false},
        {"a\xFA" "b\xFA", "ab", true},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(app().RemoveDiacritics(text), c.changed);
        EXPECT_EQ(text, c.out);
    }
    // Diacritics lists the eight marks in ascending code order.
    EXPECT_EQ(app().Diacritics, std::string("\xF0\xF1\xF2\xF3\xF5\xF6\xF8\xFA"));
}

TEST(LetterFolding, HamzaAndAlefFormsFoldAlikeInBothForms) {
    const auto table = vlm::builder::codePage1256();
    // Code 0 is included, so both helpers are compared over all 256 codes.
    for (int c = 0; c < 256; ++c) {
        const auto code = static_cast<std::uint8_t>(c);
        const char16_t unit = table[code];
        // The code form and the UTF-16 form agree over the code table.
        EXPECT_EQ(table[vlm::folding::foldHamzaAlefCode(code)], vlm::folding::foldHamzaAlef(unit)) << c;
        EXPECT_EQ(vlm::folding::isDiacriticCode(code), vlm::folding::isDiacritic(unit)) << c;
    }
    EXPECT_EQ(vlm::folding::foldHamzaAlef(u'أ'), u'ا');
    EXPECT_EQ(vlm::folding::foldHamzaAlef(u'ة'), u'ه');
    EXPECT_EQ(vlm::folding::foldHamzaAlef(u'ب'), u'ب');
}

}  // namespace
}  // namespace vlm::test
