// Whole-line analyses: hot-key text, measuring, and hit-testing across runs
// of both directions.
#include "platform/script/caret_stops.h"
#include "platform/script/string_analysis.h"

#include <gtest/gtest.h>

#include <QFont>

using namespace vlm;

namespace {

// Every analysis goes through this font, at 26 pixels through analyse and at 20 for the failing
// case.
QFont amiri(int pixels) {
    QFont font(QStringLiteral("Amiri"));
    font.setPixelSize(pixels);
    return font;
}

// For a left-to-right line, the right-to-left default state is masked with kLeftToRightMask.
// kSsaFallback and kSsaGlyphs are always added to the caller's flags.
std::unique_ptr<ScriptStringAnalysis> analyse(const QString& text, unsigned flags, bool rtl) {
    ScriptState state = ScriptState::rightToLeftDefault();
    if (!rtl) state.bits &= ScriptState::kLeftToRightMask;
    std::unique_ptr<ScriptStringAnalysis> analysis;
    const ScriptStatus status = ScriptStringAnalyse(amiri(26), nullptr, text, -1, flags | kSsaFallback | kSsaGlyphs, 0,
                                                    ScriptControl::arabicDefault(), state, analysis);
    // This is EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. A failed analysis therefore comes back as a null pointer, which the callers
    // check.
    EXPECT_EQ(status, ScriptStatus::Ok);
    return analysis;
}

}  // namespace

// An ampersand marks the next character and is dropped from the display text, and the index counts
// display characters: "Fi&le" gives "File" with 2, the "l". Two ampersands together give one
// ampersand and no hotkey. A trailing one gives no hotkey. In "&a&b" only the first marker counts.
TEST(ScriptString, HotkeyMarksTheNextCharacter) {
    struct Case {
        QString text;
        QString display;
        int hotkey;
    };
    const Case cases[] = {
        {u"&Open"_qs, u"Open"_qs, 0},
        {u"Save && Close"_qs, u"Save & Close"_qs, -1},
        {u"Fi&le && more"_qs, u"File & more"_qs, 2},
        {u"&ملف"_qs, u"ملف"_qs, 0},
        {u"end&"_qs, u"end"_qs, -1},
        {u"&a&b"_qs, u"ab"_qs, 0},
    };
    for (const auto& c : cases) {
        const auto analysis = analyse(c.text, kSsaHotkey, false);
        ASSERT_TRUE(analysis);
        EXPECT_EQ(analysis->displayText(), c.display) << c.text.toStdString();
        EXPECT_EQ(analysis->hotkeyIndex(), c.hotkey) << c.text.toStdString();
        // The length stays that of the text as given, so "&Open" is 5 long while it shows four
        // characters.
        EXPECT_EQ(analysis->length(), c.text.size());
    }
    // Without the flag "&" is just a character.
    const auto plain = analyse(u"&Open"_qs, 0, false);
    EXPECT_EQ(plain->displayText(), u"&Open"_qs);
}

// The hidden "&" takes no width, so position 0 is at x 0. Yet x 1 falls on the leading edge of
// index 1, because positions keep counting the ampersand.
TEST(ScriptString, HotkeyPositionsCountTheAmpersand) {
    const auto analysis = analyse(u"&Open"_qs, kSsaHotkey, false);
    qreal x = -1;
    ASSERT_EQ(ScriptStringCPtoX(*analysis, 0, false, x), ScriptStatus::Ok);
    EXPECT_EQ(x, 0);
    int cp = 0, trailing = 0;
    ASSERT_EQ(ScriptStringXtoCP(*analysis, 1, cp, trailing), ScriptStatus::Ok);
    EXPECT_EQ(cp, 1);  // "O" is the second character of the text as given
    EXPECT_EQ(trailing, 0);
}

// Every edge of every caret stop: x to character and back to the same x,
// in right-to-left and left-to-right lines mixing both directions.
TEST(ScriptString, XToCharacterToXRoundTrips) {
    // The lines are fully vowelled Arabic, Arabic mixed with Latin and both digit sets, Persian
    // joined by zero-width non-joiners, and a Latin line holding Arabic words.
    const QString lines[] = {
        u"بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ"_qs,
        u"صفحة 123 من كتاب Velmora 2 (الجزء ٢)"_qs,
        u"می\u200Cخواهم کتاب\u200Cها را بخوانم"_qs,
        u"see كتاب الله here, 42"_qs,
    };
    for (const QString& line : lines) {
        for (const bool rtl : {true, false}) {
            const auto analysis = analyse(line, rtl ? kSsaRtl : 0, rtl);
            ASSERT_TRUE(analysis);
            EXPECT_EQ(analysis->rightToLeft(), rtl);
            std::vector<qreal> edges;
            // Each caret stop's left and right edge, shifted by its run's x, gives a position in
            // line coordinates.
            for (const auto& run : analysis->runs())
                for (const CaretStop& stop : caretStops(run.shaped)) {
                    edges.push_back(run.x + stop.left);
                    edges.push_back(run.x + stop.right);
                }
            ASSERT_FALSE(edges.empty());
            for (const qreal x : edges) {
                int cp = 0, trailing = 0;
                ASSERT_EQ(ScriptStringXtoCP(*analysis, x, cp, trailing), ScriptStatus::Ok);
                // cp plus trailing is a caret position, so it may equal the line length, just past
                // the last character.
                EXPECT_GE(cp + trailing, 0);
                EXPECT_LE(cp + trailing, line.size());
                qreal back = -1;
                // A trailing hit asks for the trailing edge back, and only so does the round trip
                // meet the same x.
                ASSERT_EQ(ScriptStringCPtoX(*analysis, cp, trailing > 0, back), ScriptStatus::Ok);
                EXPECT_NEAR(back, x, 1e-9) << line.toStdString() << (rtl ? " rtl" : " ltr") << " x " << x;
            }
        }
    }
}

// For the four-letter right-to-left word, clicking left of the line gives caret 4, its end, and
// clicking right of it gives 0. The left-to-right word mirrors this.
TEST(ScriptString, OutsideTheLine) {
    const auto rtl = analyse(u"كتاب"_qs, kSsaRtl, true);
    int cp = 0, trailing = 0;
    ScriptStringXtoCP(*rtl, -10, cp, trailing);
    EXPECT_EQ(cp + trailing, 4);  // left of a right-to-left line is its end
    ScriptStringXtoCP(*rtl, rtl->width() + 10, cp, trailing);
    EXPECT_EQ(cp + trailing, 0);
    const auto ltr = analyse(u"book"_qs, 0, false);
    ScriptStringXtoCP(*ltr, -10, cp, trailing);
    EXPECT_EQ(cp + trailing, 0);
    ScriptStringXtoCP(*ltr, ltr->width() + 10, cp, trailing);
    EXPECT_EQ(cp + trailing, 4);
}

TEST(ScriptString, SizeAndLimits) {
    const auto line = analyse(u"كتاب book"_qs, kSsaRtl, true);
    const QSize size = ScriptString_pSize(*line);
    // The size's width is the fractional line width rounded up, so it is at least the width and
    // less than one pixel more.
    EXPECT_GE(size.width(), line->width());
    EXPECT_LT(size.width(), line->width() + 1);
    EXPECT_GT(size.height(), 20);

    const auto empty = analyse(QString(), kSsaRtl, true);
    EXPECT_EQ(ScriptString_pSize(*empty).width(), 0);
    // An empty line keeps the full line height, and hit-testing it at any x gives caret 0.
    EXPECT_EQ(ScriptString_pSize(*empty).height(), size.height());
    int cp = 0, trailing = 0;
    EXPECT_EQ(ScriptStringXtoCP(*empty, 5, cp, trailing), ScriptStatus::Ok);
    EXPECT_EQ(cp + trailing, 0);

    std::unique_ptr<ScriptStringAnalysis> tooMany;
    // A fourth argument of 2 against six characters makes the analysis fail with OutOfMemory and
    // leaves the output pointer empty.
    EXPECT_EQ(ScriptStringAnalyse(amiri(20), nullptr, u"abcdef"_qs, 2, kSsaGlyphs, 0, ScriptControl::arabicDefault(),
                                  ScriptState{}, tooMany),
              ScriptStatus::OutOfMemory);
    EXPECT_FALSE(tooMany);
}

// In this right-to-left line, run 0 is the Latin word, starting at index 5 after four letters and
// a space, and it sits at x 0. The Arabic run, from index 0, follows at x equal to run 0's width.
TEST(ScriptString, RunsAreInVisualOrder) {
    const auto analysis = analyse(u"كتاب book"_qs, kSsaRtl, true);
    ASSERT_EQ(analysis->runs().size(), 2u);
    // "book" reads left to right at the left end; the Arabic word is on the right.
    EXPECT_EQ(analysis->runs()[0].start, 5);
    EXPECT_EQ(analysis->runs()[1].start, 0);
    EXPECT_EQ(analysis->runs()[0].x, 0);
    EXPECT_NEAR(analysis->runs()[1].x, analysis->runs()[0].width, 1e-9);
}
