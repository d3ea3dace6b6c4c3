// A Quran verse with its number, as the sample library writes it, in a style
// whose face has no brackets: every letter stays in the style's face on every
// line (only the brackets come from another face), the number never splits
// across lines, and no line is wider than the text rectangle. The pictures
// are kept for a look.
#include "text/ui/styled_text_view.h"

#include "platform/script/hit_test.h"
#include "text_engine_fixture.h"
#include "tests/support/screenshot.h"

#include <QImage>
#include <QTest>

#include <climits>
#include <tuple>
#include <vector>

using vlm::test::TextEngineTest;

namespace {

// Verse 2:199; style 0 of the fixture is the program's Naskh face, which has
// no brackets.
const char kVerse[] =
    "ثُمَّ أَفِيضُوا مِنْ حَيْثُ أَفَاضَ النَّاسُ وَاسْتَغْفِرُوا اللَّهَ إِنَّ اللَّهَ غَفُورٌ رَحِيمٌ";
const char kNumber[] = " (199)";

class VerseLayoutTest : public TextEngineTest {
protected:
    static std::vector<const CTextline*> layOut(CDspFormt& engine, int width) {
        place(engine, width, 2000);
        engine.FreeLines();
        int y = 0;
        EXPECT_TRUE(engine.LayoutParagraph(y, 0, engine.m_nTextLength));
        std::vector<const CTextline*> out;
        for (int i = 0; i < engine.LineCountLaidOut(); ++i) out.push_back(engine.LineAt(i));
        return out;
    }
};

struct Picture {
    QImage image;
    std::vector<std::pair<int, int>> lines;  // rows [top, bottom) of each laid-out line
    std::vector<QString> texts;              // the characters of each
};

Picture grabView(CShare& share, const std::string& markup, int width, int height) {
    vlm::text::CStyledTextView view(&share);
    view.resize(width, height);
    EXPECT_TRUE(view.SetStyledText(markup, nullptr));
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.repaint();
    Picture picture{view.grab().toImage(), {}};
    for (int i = 0; i < view.LineCountLaidOut(); ++i) {
        const CTextline& line = *view.LineAt(i);
        if (line.charCount <= 0) continue;
        picture.lines.push_back({line.y, line.y + line.height});
        picture.texts.push_back(view.Text().mid(line.firstChar, line.charCount));
    }
    return picture;
}

}  // namespace

TEST_F(VerseLayoutTest, AWrappedVerseKeepsTheStylesFaceOnEveryLine) {
    for (const int width : {150, 190, 240, 300}) {
        CDspFormt engine{&app()};
        ASSERT_TRUE(engine.SetStyledText(markup(std::string(kVerse) + kNumber), nullptr));
        const auto lines = layOut(engine, width);
        ASSERT_GE(lines.size(), 2u) << width;
        const auto& styleFace = engine.Style(0)->cache->primary();
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const CTextline& line = *lines[l];
            for (int s = 0; s < line.runCount(); ++s) {
                const StyleRun& run = line.runs[static_cast<std::size_t>(s)];
                ASSERT_TRUE(run.shaped);
                const int first = line.firstChar + line.runOffsets[static_cast<std::size_t>(s)];
                for (int i = 0; i < run.count; ++i) {
                    const QChar c(engine.m_text[static_cast<std::size_t>(first + i)]);
                    const auto& face = run.shaped->faceOf(run.shaped->clusterMap[static_cast<std::size_t>(i)]);
                    if (c == u'(' || c == u')') {
                        EXPECT_NE(face, styleFace) << width << " line " << l;
                        EXPECT_TRUE(face && face->hasGlyph(c.unicode())) << width << " line " << l;
                    } else if (c.isLetterOrNumber()) {
                        EXPECT_EQ(face, styleFace) << width << " line " << l << " character " << first + i;
                    }
                }
            }
        }
    }
}

// The last line drawn with the number and without it: the words it shares
// look the same, pixel for pixel, so they are in the same face.
TEST_F(VerseLayoutTest, GoldenTheLastLineOfAVerseIsDrawnInTheStylesFace) {
    // A width at which the verse wraps and its number fits on the last line.
    const int height = 200;
    int width = 0;
    Picture withNumber, without;
    for (int w = 200; w <= 320 && width == 0; w += 10) {
        withNumber = grabView(app(), markup(std::string(kVerse) + kNumber), w, height);
        without = grabView(app(), markup(kVerse), w, height);
        if (without.lines.size() >= 2 && withNumber.lines == without.lines) width = w;
    }
    ASSERT_GT(width, 0);
    withNumber.image.save(vlm::test::screenshotPath(QStringLiteral("verse_one_face_golden.png")));
    const auto [top, bottom] = without.lines.back();
    // The words of the last line: from the right edge to the left end of their ink.
    int left = INT_MAX;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < width; ++x)
            if (qGray(without.image.pixel(x, y)) < 160) left = std::min(left, x);
    ASSERT_LT(left, width);
    // The runs end at different fractions of a pixel, so the words may sit a
    // fraction apart: their ink, not their pixels, must agree.
    auto inkOf = [&](const QImage& image) {
        int dark = 0, inkTop = INT_MAX, inkBottom = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < width; ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    ++dark;
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                }
        return std::make_tuple(dark, inkTop, inkBottom);
    };
    const auto [darkWith, topWith, bottomWith] = inkOf(withNumber.image);
    const auto [darkWithout, topWithout, bottomWithout] = inkOf(without.image);
    EXPECT_NEAR(darkWith, darkWithout, darkWithout / 20) << "the last line's words changed face";
    EXPECT_NEAR(topWith, topWithout, 1);
    EXPECT_NEAR(bottomWith, bottomWithout, 1);
    // The earlier lines are the same pictures.
    for (int y = 0; y < top; ++y)
        for (int x = 0; x < width; ++x) ASSERT_EQ(withNumber.image.pixel(x, y), without.image.pixel(x, y)) << y;
}

// Wherever the line ends, "(199)" stays on one line, no line starts with a
// closing bracket or ends with an opening one, and every line fits.
TEST_F(VerseLayoutTest, AVerseNumberNeverSplitsAndEveryLineFits) {
    const std::string body = std::string(kVerse) + kNumber + " " + kVerse;
    for (int width = 90; width <= 420; width += 3) {
        CDspFormt engine{&app()};
        ASSERT_TRUE(engine.SetStyledText(markup(body), nullptr));
        const QString text = engine.Text();
        const int open = static_cast<int>(text.indexOf(u'(')), close = static_cast<int>(text.indexOf(u')'));
        const auto lines = layOut(engine, width);
        int covered = 0;
        for (const CTextline* line : lines) {
            covered += line->charCount;
            EXPECT_LE(line->width, width) << "width " << width;
            const QString shown = text.mid(line->firstChar, line->charCount).trimmed();
            EXPECT_FALSE(shown.startsWith(u')')) << "width " << width;
            EXPECT_FALSE(shown.endsWith(u'(')) << "width " << width;
            const bool holdsOpen = open >= line->firstChar && open <= line->lastChar();
            const bool holdsClose = close >= line->firstChar && close <= line->lastChar();
            EXPECT_EQ(holdsOpen, holdsClose) << "width " << width << ": " << shown.toStdString();
        }
        EXPECT_EQ(covered, engine.m_nTextLength) << width;
    }
}

// Drawn at many widths: the number comes whole on one line and no ink
// crosses the view's sides. The first picture whose line starts with the
// number is kept.
TEST_F(VerseLayoutTest, GoldenAVerseNumberWrapsWholeInsideThePane) {
    const std::string body = std::string(kVerse) + kNumber + " " + kVerse;
    bool saved = false;
    for (int width = 120; width <= 330; width += 6) {
        // The view's text rectangle is 4 pixels inside its sides.
        const Picture picture = grabView(app(), markup(body), width + 8, 300);
        int outside = 0;
        for (int y = 0; y < picture.image.height(); ++y)
            for (int x : {0, 1, 2, picture.image.width() - 3, picture.image.width() - 2, picture.image.width() - 1})
                outside += qGray(picture.image.pixel(x, y)) < 160;
        EXPECT_EQ(outside, 0) << "width " << width;
        for (const QString& text : picture.texts) {
            EXPECT_EQ(text.contains(u'('), text.contains(u')')) << "width " << width << ": " << text.toStdString();
            if (!saved && text.startsWith(u'(')) {
                saved = picture.image.save(vlm::test::screenshotPath(QStringLiteral("verse_number_wrap_golden.png")));
                std::printf("picture at text width %d\n", width);
            }
        }
    }
    EXPECT_TRUE(saved) << "no width starts a line with the number";
}
