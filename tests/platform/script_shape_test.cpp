// Shaping, placing, logical widths and hit-testing of single items: marks
// stay on their letters, fallback faces replace empty boxes, and every caret
// stop survives the trip from x to character and back.
#include "platform/script/caret_stops.h"
#include "platform/script/hit_test.h"
#include "platform/script/itemize.h"
#include "platform/script/script_id.h"
#include "platform/script/shape.h"
#include "platform/script/shaped_parts.h"

#include <gtest/gtest.h>

#include <QFont>

#include <cmath>

using namespace vlm;

namespace {

// Sizing in pixels instead of points keeps glyph widths independent of the screen's DPI.
QFont pixelFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// Builds a single-item analysis for a script name on the right-to-left default state. Right to
// left gives level 1 with kRtl and kLayoutRtl set; left to right gives level 0 with neither flag.
ScriptAnalysis analysisFor(const char* script, bool rtl) {
    ScriptAnalysis a;
    a.setScript(scriptByName(script));
    a.state = ScriptState::rightToLeftDefault();
    a.state.setBidiLevel(rtl ? 1 : 0);
    if (rtl) a.flags |= ScriptAnalysis::kRtl | ScriptAnalysis::kLayoutRtl;
    return a;
}

// Glyph 0 is the font's missing-glyph box, so any zero in the glyph list means a character showed
// as a box.
bool hasEmptyBox(const ShapedText& shaped) {
    for (const auto glyph : shaped.glyphs)
        if (glyph == 0) return true;
    return false;
}

// Shapes every item of a line; calls check(item text, shaped) for each.
template <typename Check>
void forEachItem(const ScriptCache& cache, const QString& line, const ScriptState& state, Check check) {
    std::vector<ScriptItem> items;
    // The items come from ScriptItemize with the same room as in the itemizer tests.
    ASSERT_EQ(ScriptItemize(line, line.size() + 2, ScriptControl::arabicDefault(), state, items), ScriptStatus::Ok);
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        // An item's text runs up to the next item's start; the closing item only marks the end and
        // is never shaped.
        const QStringView text = QStringView(line).mid(items[i].charPos, items[i + 1].charPos - items[i].charPos);
        ShapedText shaped;
        // Each item is shaped with fallback enabled and room for twice its length plus four
        // glyphs.
        ASSERT_EQ(ScriptShape(cache, text, items[i].analysis, 2 * text.size() + 4, shaped, true), ScriptStatus::Ok)
            << text.toString().toStdString();
        check(text, shaped);
    }
}

// Fixture lines: Arabic with many marks, repeated lam-alef pairs, Farsi with zero-width
// non-joiners, a mix of Arabic, Latin, both digit kinds and brackets, and Latin text containing
// common ligature letter pairs.
const QString kFixtureLines[] = {
    u"بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ"_qs,
    u"لا إله إلا الله"_qs,
    u"می\u200Cخواهم کتاب\u200Cها را بخوانم"_qs,
    u"صفحة 123 من كتاب Velmora (الجزء ٢)"_qs,
    u"Hello, world: fi ffl"_qs,
};

}  // namespace

TEST(ScriptShape, ArabicMarksStayWithTheirLetters) {
    const ScriptCache cache(pixelFont(u"Amiri"_qs, 32));
    ASSERT_TRUE(cache.isValid());
    const QString text = u"بِسْمِ"_qs;
    ShapedText shaped;
    // Called without the last argument, so a face missing a glyph would make this call fail
    // instead of falling back, as the next test shows.
    ASSERT_EQ(ScriptShape(cache, text, analysisFor("Arab", true), 2 * text.size(), shaped), ScriptStatus::Ok);
    EXPECT_FALSE(hasEmptyBox(shaped));
    EXPECT_FALSE(shaped.usedFallback);
    // Three letters, three caret stops; each mark weighs nothing on its own.
    EXPECT_EQ(caretStops(shaped).size(), 3u);
    std::vector<qreal> widths;
    ASSERT_EQ(ScriptGetLogicalWidths(shaped, widths), ScriptStatus::Ok);
    // Each mark in this range must have logical width 0, so the caret cannot land between a letter
    // and its marks.
    for (int i = 0; i < text.size(); ++i)
        if (text[i].unicode() >= 0x064B && text[i].unicode() <= 0x0652) {
            EXPECT_EQ(widths[static_cast<std::size_t>(i)], 0);
        }
    bool anyMark = false;
    // At least one attribute must carry the diacritic flag for the marks.
    for (const auto& a : shaped.attributes) anyMark = anyMark || a.diacritic;
    EXPECT_TRUE(anyMark);
}

TEST(ScriptShape, MissingGlyphsComeFromAnotherFace) {
    // Noto Sans has no Arabic: the diacritics must not show as boxes.
    const ScriptCache cache(pixelFont(u"Noto Sans"_qs, 24));
    ASSERT_TRUE(cache.isValid());
    const QString text = u"بًٌٍَُِّْ"_qs;  // one letter with U+064B-U+0652
    ShapedText shaped;
    // Without the fallback argument, the face's missing marks are reported as NotInFont.
    EXPECT_EQ(ScriptShape(cache, text, analysisFor("Arab", true), 4 * text.size(), shaped), ScriptStatus::NotInFont);

    // With fallback allowed, another face supplies the marks: usedFallback is set, no box remains,
    // and shaped.font names a different family.
    ASSERT_EQ(ScriptShape(cache, text, analysisFor("Arab", true), 4 * text.size(), shaped, true), ScriptStatus::Ok);
    EXPECT_TRUE(shaped.usedFallback);
    EXPECT_FALSE(hasEmptyBox(shaped));
    EXPECT_NE(shaped.font->familyName(), u"Noto Sans"_qs);

    // An undefined script is the last resort: it always finds a face.
    ScriptAnalysis undefined = analysisFor("Arab", true);
    // Clearing the script bits makes the analysis undefined, while its right-to-left flags stay
    // set.
    undefined.flags &= ScriptAnalysis::kFlagsMask;
    ASSERT_EQ(ScriptShape(cache, text, undefined, 4 * text.size(), shaped), ScriptStatus::Ok);
    EXPECT_FALSE(hasEmptyBox(shaped));
}

// Noto Naskh Arabic has Arabic letters and digits but no brackets: only the
// brackets may leave its face, in either glyph order, and a part cut from
// the run keeps each character's face.
TEST(ScriptShape, OnlyClustersTheFaceLacksComeFromAnotherFace) {
    const ScriptCache cache(pixelFont(u"Noto Naskh Arabic"_qs, 24));
    ASSERT_TRUE(cache.isValid());
    // The test stops here if the primary face has '(', since nothing would then need another face.
    ASSERT_FALSE(cache.primary()->hasGlyph(U'('));
    const QString text = u"غفور رحيم (١٩٩)"_qs;
    // Both glyph orders are tried, with kLogicalOrder clear and set.
    for (const bool logicalOrder : {false, true}) {
        ScriptAnalysis analysis = analysisFor("Arab", true);
        if (logicalOrder) analysis.flags |= ScriptAnalysis::kLogicalOrder;
        ShapedText shaped;
        ASSERT_EQ(ScriptShape(cache, text, analysis, 4 * text.size(), shaped, true), ScriptStatus::Ok);
        EXPECT_TRUE(shaped.usedFallback);
        EXPECT_FALSE(hasEmptyBox(shaped));
        // Fallback works per cluster: the run's font stays the primary face, and only the bracket
        // clusters take glyphs from another face.
        ASSERT_EQ(shaped.font, cache.primary()) << "the run stays in its own face";
        // Looks up a character's cluster map entry and asks the shaped run which face drew that
        // glyph.
        auto faceOfChar = [](const ShapedText& s, int i) { return s.faceOf(s.clusterMap[static_cast<std::size_t>(i)]); };
        for (int i = 0; i < text.size(); ++i) {
            const bool bracket = text[i] == u'(' || text[i] == u')';
            const auto face = faceOfChar(shaped, i);
            ASSERT_TRUE(face);
            EXPECT_EQ(face == cache.primary(), !bracket) << i << " logical order " << logicalOrder;
            if (bracket) EXPECT_TRUE(face->hasGlyph(text[i].unicode())) << i;
        }
        // Each line's part of the run keeps the faces the whole run gave.
        for (const int cut : {5, 10, 11, 13}) {
            const auto head = sliceShaped(shaped, 0, cut);
            const auto tail = sliceShaped(shaped, cut, static_cast<int>(text.size()) - cut);
            ASSERT_TRUE(head && tail) << cut;
            for (int i = 0; i < text.size(); ++i) {
                const auto part = i < cut ? faceOfChar(*head, i) : faceOfChar(*tail, i - cut);
                EXPECT_EQ(part, faceOfChar(shaped, i)) << "cut " << cut << " at " << i;
            }
        }
        // Caret stops and widths are those of every cluster.
        std::vector<qreal> widths;
        ASSERT_EQ(ScriptGetLogicalWidths(shaped, widths), ScriptStatus::Ok);
        // Positions 10 and 14 are the two brackets, and their fallback glyphs must still take up
        // width.
        for (const int i : {10, 14}) EXPECT_GT(widths[static_cast<std::size_t>(i)], 0) << i;
        // Each unit of this text is its own cluster with no marks, so there is one caret stop per
        // unit, 15 in all.
        EXPECT_EQ(caretStops(shaped).size(), static_cast<std::size_t>(text.size()));
    }
}

TEST(ScriptShape, RefusesBadArgumentsAndTooFewGlyphs) {
    const ScriptCache cache(pixelFont(u"DejaVu Sans"_qs, 16));
    ShapedText shaped;
    // Empty text is an invalid argument, and a glyph limit of 1 for three letters reports
    // OutOfMemory and leaves glyphs empty.
    EXPECT_EQ(ScriptShape(cache, QString(), analysisFor("Latn", false), 10, shaped), ScriptStatus::InvalidArgument);
    EXPECT_EQ(ScriptShape(cache, u"abc"_qs, analysisFor("Latn", false), 1, shaped), ScriptStatus::OutOfMemory);
    EXPECT_TRUE(shaped.glyphs.empty());
    // Line ends and tabs are invisible, not missing.
    EXPECT_EQ(ScriptShape(cache, u"كتاب\t\n"_qs, analysisFor("Arab", true), 12, shaped), ScriptStatus::Ok);
}

TEST(ScriptShape, DigitItemsShowNativeDigits) {
    const ScriptCache cache(pixelFont(u"Amiri"_qs, 24));
    struct Case {
        int script;
        QString native;
    };
    // For each digit script, ASCII 123 shaped as a level-2 digit item must give the same glyphs as
    // the native digits shaped as plain Arabic.
    for (const Case& c : {Case{kScriptArabicDigits, u"١٢٣"_qs}, Case{kScriptPersianDigits, u"۱۲۳"_qs}}) {
        ScriptAnalysis digits = analysisFor("Arab", false);
        digits.setScript(c.script);
        digits.state.setBidiLevel(2);
        ShapedText substituted, plain;
        ASSERT_EQ(ScriptShape(cache, u"123"_qs, digits, 8, substituted), ScriptStatus::Ok);
        ASSERT_EQ(ScriptShape(cache, c.native, analysisFor("Arab", false), 8, plain), ScriptStatus::Ok);
        EXPECT_EQ(substituted.glyphs, plain.glyphs);
    }
}

TEST(ScriptShape, LogicalOrderReversesOnlyTheArray) {
    const ScriptCache cache(pixelFont(u"Amiri"_qs, 24));
    const QString text = u"كتاب جديد"_qs;
    ShapedText visual, logical;
    ScriptAnalysis reversed = analysisFor("Arab", true);
    reversed.flags |= ScriptAnalysis::kLogicalOrder;
    ASSERT_EQ(ScriptShape(cache, text, analysisFor("Arab", true), 40, visual), ScriptStatus::Ok);
    ASSERT_EQ(ScriptShape(cache, text, reversed, 40, logical), ScriptStatus::Ok);
    // Reversing the logical-order glyph array must give the visual order exactly.
    std::vector<std::uint32_t> back(logical.glyphs.rbegin(), logical.glyphs.rend());
    EXPECT_EQ(back, visual.glyphs);
    // Caret x must not depend on which order the glyph array is stored in.
    for (int cp = 0; cp < text.size(); ++cp) {
        qreal a = 0, b = 0;
        ScriptCPtoX(cp, false, visual, a);
        ScriptCPtoX(cp, false, logical, b);
        EXPECT_DOUBLE_EQ(a, b) << cp;
    }
}

TEST(ScriptShape, WidthsAddUpToTheRun) {
    const ScriptCache cache(pixelFont(u"Amiri"_qs, 28));
    for (const QString& line : kFixtureLines) {
        // For each item of every fixture line, the logical widths of its characters must add up to
        // the placed run's total ABC width, within rounding, and the run must have width.
        forEachItem(cache, line, ScriptState::rightToLeftDefault(), [&](QStringView text, const ShapedText& shaped) {
            AbcWidths abc;
            ASSERT_EQ(ScriptPlace(shaped, abc), ScriptStatus::Ok);
            std::vector<qreal> widths;
            ASSERT_EQ(ScriptGetLogicalWidths(shaped, widths), ScriptStatus::Ok);
            qreal sum = 0;
            for (const qreal w : widths) sum += w;
            EXPECT_NEAR(sum, abc.total(), 1e-9) << text.toString().toStdString();
            EXPECT_GT(abc.total(), 0);
        });
    }
}

// x of each caret stop edge back to the same caret position and x; exact
// edges and the whole pixels the windows pass in.
TEST(ScriptHitTest, RoundTripsAtEveryClusterBoundary) {
    const ScriptCache cache(pixelFont(u"Amiri"_qs, 28));
    for (const QString& line : kFixtureLines) {
        forEachItem(cache, line, ScriptState::rightToLeftDefault(), [&](QStringView text, const ShapedText& shaped) {
            const std::string name = text.toString().toStdString();
            const std::vector<CaretStop> stops = caretStops(shaped);
            ASSERT_FALSE(stops.empty()) << name;
            std::vector<int> boundaries;
            // The boundaries are each stop's first character plus the end of the run, which covers
            // every caret position between clusters.
            for (const CaretStop& stop : stops) boundaries.push_back(stop.firstChar);
            boundaries.push_back(shaped.charCount());
            for (std::size_t k = 0; k < boundaries.size(); ++k) {
                const int b = boundaries[k];
                qreal x = 0;
                // The end boundary has no character of its own, so its x is the trailing edge of
                // the last character.
                if (b < shaped.charCount()) ASSERT_EQ(ScriptCPtoX(b, false, shaped, x), ScriptStatus::Ok);
                else ASSERT_EQ(ScriptCPtoX(b - 1, true, shaped, x), ScriptStatus::Ok);
                int cp = 0, trailing = 0;
                // From that x, XtoCP must give back the same boundary as cp + trailing, and CPtoX
                // of its result must give back the same x.
                ASSERT_EQ(ScriptXtoCP(x, shaped, cp, trailing), ScriptStatus::Ok);
                EXPECT_EQ(cp + trailing, b) << name << " boundary " << b;
                qreal back = 0;
                ScriptCPtoX(cp, trailing > 0, shaped, back);
                EXPECT_DOUBLE_EQ(back, x) << name << " boundary " << b;

                // Whole pixels: exact whenever the stops on both sides are wide enough.
                const bool wide = (k == 0 || stops[k - 1].right - stops[k - 1].left >= 2) &&
                                  (k == stops.size() || stops[k].right - stops[k].left >= 2);
                if (!wide) continue;
                ASSERT_EQ(ScriptXtoCP(std::round(x), shaped, cp, trailing), ScriptStatus::Ok);
                if (b == shaped.charCount() && !shaped.analysis.rtl()) continue;  // past the end stays past it
                EXPECT_EQ(cp + trailing, b) << name << " pixel boundary " << b;
            }
        });
    }
}

TEST(ScriptHitTest, PointsOutsideTheRun) {
    const ScriptCache cache(pixelFont(u"Amiri"_qs, 24));
    struct Case {
        const char* script;
        bool rtl;
        QString text;
    };
    // For both directions, an x before the run's start edge gives cp -1 with trailing 1, and an x
    // beyond its end edge gives the length with trailing 0. The start edge is on the right for
    // Arabic and on the left for Latin.
    for (const Case& c : {Case{"Latn", false, u"book"_qs}, Case{"Arab", true, u"كتاب"_qs}}) {
        ShapedText shaped;
        ASSERT_EQ(ScriptShape(cache, c.text, analysisFor(c.script, c.rtl), 16, shaped), ScriptStatus::Ok);
        const qreal width = runWidth(shaped);
        int cp = 0, trailing = 0;
        ScriptXtoCP(c.rtl ? width + 5 : -5, shaped, cp, trailing);
        EXPECT_EQ(cp, -1);
        EXPECT_EQ(trailing, 1);
        ScriptXtoCP(c.rtl ? -5 : width + 5, shaped, cp, trailing);
        EXPECT_EQ(cp, c.text.size());
        EXPECT_EQ(trailing, 0);
        qreal x = 0;
        // Out-of-range caret positions clamp to the run's edges: -1 goes to the start edge and 99
        // to the end edge.
        ScriptCPtoX(-1, false, shaped, x);
        EXPECT_EQ(x, c.rtl ? width : 0);
        ScriptCPtoX(99, false, shaped, x);
        EXPECT_EQ(x, c.rtl ? 0 : width);
    }
    ShapedText empty;
    int cp = 0, trailing = 0;
    // An empty shaped run cannot be hit-tested and is refused as an invalid argument.
    EXPECT_EQ(ScriptXtoCP(3, empty, cp, trailing), ScriptStatus::InvalidArgument);
}

// Lam-alef is one ligature glyph in some faces and two glyphs in others:
// either way each letter gets its own caret stop, right to left.
TEST(ScriptHitTest, LamAlefHasAStopPerLetter) {
    for (const QString& family : {u"Amiri"_qs, u"DejaVu Sans"_qs, u"Noto Naskh Arabic"_qs}) {
        const ScriptCache cache(pixelFont(family, 32));
        ShapedText shaped;
        ASSERT_EQ(ScriptShape(cache, u"لا"_qs, analysisFor("Arab", true), 8, shaped), ScriptStatus::Ok);
        const auto stops = caretStops(shaped);
        ASSERT_EQ(stops.size(), 2u) << family.toStdString();
        // Right to left, the first letter's stop lies to the right of the second's, allowing a
        // tiny tolerance, and both stops are wider than 0.
        EXPECT_GE(stops[0].left, stops[1].right - 1e-9) << family.toStdString();
        EXPECT_GT(stops[0].right - stops[0].left, 0) << family.toStdString();
        EXPECT_GT(stops[1].right - stops[1].left, 0) << family.toStdString();
        // Together the two stops span exactly the run's width, from the second stop's left edge to
        // the first stop's right edge.
        EXPECT_NEAR(stops[0].right - stops[1].left, runWidth(shaped), 1e-9) << family.toStdString();
    }
}
