// Finding in a formatted text under the find options, and the files find-all
// writes in plain text and in HTML.
#include "controls/core/control_services.h"
#include "tests/support/test_kit_host.h"
#include "controls/core/text_find.h"
#include "tests/controls/kit_fixture.h"

#include <gtest/gtest.h>

using namespace vlm::controls;

namespace {

// Bit flags that a case combines into one int, each switching on one FindOptions field in
// optionsFor.
enum Option { kCase = 1, kAlefHamza = 2, kKashida = 4, kDiacritics = 8, kControl = 16, kWhole = 32 };

// Sets each match field from its bit, converts the phrase through the share's UnicodeToCode and
// prepares it. The command defaults to kFindNext, a forward search.
FindOptions optionsFor(const CShare& share, const QString& phrase, int flags, int command = kFindNext) {
    FindOptions o;
    o.matchCase = flags & kCase;
    o.matchAlefHamza = flags & kAlefHamza;
    o.matchKashida = flags & kKashida;
    o.matchDiacritics = flags & kDiacritics;
    o.matchControl = flags & kControl;
    o.wholeWords = flags & kWhole;
    o.command = command;
    o.phrase = share.UnicodeToCode(phrase);
    PrepareFindText(o);
    return o;
}

}  // namespace

// Each case searches its whole text forward. start is -1 when nothing is found, and end is checked
// only for a match. For example, "book" finds "The Book" at 4..8 unless kCase is set.
TEST(TextFind, FoldingTable) {
    vlm::test::KitLibrary lib("arabic");
    struct Case {
        const char* name;
        const char16_t* text;
        const char16_t* phrase;
        int flags;
        int start;
        int end;
    };
    const Case cases[] = {
        {"alef with hamza finds bare alef", u"\u0642\u0627\u0644 \u0623\u062d\u0645\u062f", u"\u0627\u062d\u0645\u062f",
         0, 4, 8},
        {"alef with madda folds to alef", u"\u0622\u0645\u0646", u"\u0627\u0645\u0646", 0, 0, 3},
        {"matching alef forms keeps them apart", u"\u0623\u062d\u0645\u062f", u"\u0627\u062d\u0645\u062f",
         kAlefHamza, -1, -1},
        {"teh marbuta folds to heh", u"\u0635\u0644\u0627\u0629", u"\u0635\u0644\u0627\u0647", 0, 0, 4},
        {"alef maksura folds to yeh", u"\u0639\u0644\u0649", u"\u0639\u0644\u064a", 0, 0, 3},
        {"kashida inside the match is skipped and covered", u"\u0645\u062d\u0640\u0640\u0645\u062f",
         u"\u0645\u062d\u0645\u062f", 0, 0, 6},
        {"matching kashida needs it", u"\u0645\u062d\u0640\u0645\u062f", u"\u0645\u062d\u0645\u062f", kKashida, -1,
         -1},
        {"diacritics are dropped", u"\u0643\u064e\u062a\u064e\u0628\u064e", u"\u0643\u062a\u0628", 0, 0, 5},
        {"diacritics of the phrase are dropped too", u"\u0643\u062a\u0628", u"\u0643\u064f\u062a\u0628", 0, 0, 3},
        {"matching diacritics needs them", u"\u0643\u064e\u062a\u0628", u"\u0643\u062a\u0628", kDiacritics, -1, -1},
        {"case folds by default", u"The Book", u"book", 0, 4, 8},
        {"matching case", u"The Book", u"book", kCase, -1, -1},
        {"a line feed is a blank by default", u"one\ntwo", u"one two", 0, 0, 7},
        {"the pilcrow of the phrase is a line feed with control characters", u"one\ntwo", u"one\u00b6two", kControl,
         0, 7},
        {"with control characters a blank does not find a line feed", u"one\ntwo", u"one two", kControl, -1, -1},
        {"whole word at the start of the text", u"book books", u"book", kWhole, 0, 4},
        {"whole word at the end of the text", u"books book", u"book", kWhole, 6, 10},
        {"whole word skips a longer word", u"bookshelf book", u"book", kWhole, 10, 14},
        {"whole word alone in the text", u"book", u"book", kWhole, 0, 4},
        {"whole word not found inside a word", u"notebooks", u"book", kWhole, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf16(c.text);
        const FindOptions o = optionsFor(*lib.share, QString::fromUtf16(c.phrase), c.flags);
        // Arguments three and four bound the search: here from 0 to the text's length.
        const TextMatch m = FindInText(text, o, 0, static_cast<int>(text.size()));
        EXPECT_EQ(m.start, c.start);
        if (c.start >= 0) {
            EXPECT_EQ(m.end, c.end);
        }
    }
}

// A backward search from 7 down to 0 returns the match starting at 6, even though 7 lies inside
// it. FindAllInText gives the three matches in ascending order, 0 to 8 overall, and none for empty
// text.
TEST(TextFind, BackwardFindsTheLastMatchAndFindAllEveryOne) {
    vlm::test::KitLibrary lib("english");
    const QString text = QStringLiteral("ab ab ab");
    const FindOptions back = optionsFor(*lib.share, QStringLiteral("ab"), 0, kFindLast);
    EXPECT_EQ(FindInText(text, back, 7, 0).start, 6);
    const std::vector<TextMatch> all = FindAllInText(text, back);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].start, 0);
    EXPECT_EQ(all[2].end, 8);
    EXPECT_TRUE(FindAllInText(QString(), back).empty());
}

TEST(TextFind, FindAllFiles) {
    vlm::test::TestKitHost& host = vlm::test::kitHost();
    // Stub header and footer let the expected files show where each goes.
    host.header = [](bool html) { return std::string(html ? "<HTML>" : "HEAD\r\n"); };
    host.footer = [](bool html) { return std::string(html ? "</HTML>" : "FOOT\r\n"); };
    const std::vector<std::string> items = {"a<b>\nc&d", "second"};
    // Plain text puts a blank line after the header, writes each item behind the separator, turns
    // line feeds into CR LF and ends with the footer.
    EXPECT_EQ(FindAllFile(items, "--", false), "HEAD\r\n\r\n--a<b>\r\nc&d\r\n--second\r\nFOOT\r\n");
    // In HTML the separator is escaped as well as the items, and each line feed becomes <br>.
    EXPECT_EQ(FindAllFile(items, "<->", true),
              "<HTML><FONT class=\"style6\"><br><FONT class=\"style2\">&lt;-&gt;</FONT>a&lt;b&gt;<br>c&amp;d<br>"
              "<FONT class=\"style2\">&lt;-&gt;</FONT>second<br></FONT></HTML>");
    // No items still writes the header, one blank line and the footer.
    EXPECT_EQ(FindAllFile({}, "--", false), "HEAD\r\n\r\nFOOT\r\n");
    // Resets the shared kit host so its stubs don't affect other tests.
    host.reset();
}
