// A paragraph reads in the direction of its first strong character, whatever
// the engine's: the English translation in a right-to-left view stands from
// the left edge with its verse number and "[All]" where the text puts them,
// an Arabic paragraph from the right edge, and a paragraph without any
// strong character keeps the engine's direction. The picture is kept for a look.
#include "text/ui/styled_text_view.h"

#include "platform/key_layer.h"
#include "text_engine_fixture.h"
#include "tests/support/screenshot.h"

#include <QImage>
#include <QTest>

#include <climits>

using vlm::test::TextEngineTest;

namespace {

class ParagraphDirectionTest : public TextEngineTest {};

const char kTranslation[] = "2. [All] praise is [due] to Allah, Lord of the worlds";
const char kVerse[] = "الحمد لله رب العالمين (2)";

// Leftmost and rightmost x of the ink in rows [top, bottom).
std::pair<int, int> inkSpan(const QImage& image, int top, int bottom) {
    int left = INT_MAX, right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

}  // namespace

TEST_F(ParagraphDirectionTest, AParagraphReadsAsItsFirstStrongCharacter) {
    struct Case {
        const char* body;
        bool engineRightToLeft;
        bool lineRightToLeft;
    };
    const Case cases[] = {
        {kTranslation, true, false},
        {kVerse, true, true},
        {kVerse, false, true},
        {kTranslation, false, false},
        // Brackets and digits are not strong: the Arabic word decides.
        {"(12) [3] كتاب abc", true, true},
        {"(12) [3] abc كتاب", true, false},
        // Nothing strong: the engine's direction.
        {"(12) 345", true, true},
        {"(12) 345", false, false},
    };
    for (const Case& c : cases) {
        CDspFormt engine{&app()};
        ASSERT_TRUE(engine.SetStyledText(markup(c.body), nullptr));
        if (!c.engineRightToLeft) {
            engine.m_bRightToLeft = 0;
            engine.m_ScriptState.bits &= vlm::ScriptState::kLeftToRightMask;
        }
        place(engine, 600, 200);
        int y = 0;
        ASSERT_TRUE(engine.LayoutParagraph(y, 0, engine.m_nTextLength));
        ASSERT_EQ(engine.LineCountLaidOut(), 1) << c.body;
        const CTextline& line = *engine.LineAt(0);
        EXPECT_EQ(line.rightToLeft, c.lineRightToLeft) << c.body;
        int left = INT_MAX, right = INT_MIN;
        for (int s = 0; s < line.runCount(); ++s) {
            left = std::min(left, line.runX[static_cast<std::size_t>(s)]);
            right = std::max(right, line.runX[static_cast<std::size_t>(s)] + line.runs[static_cast<std::size_t>(s)].width);
        }
        if (c.lineRightToLeft) {
            EXPECT_EQ(right, 600) << c.body;
        } else {
            EXPECT_EQ(left, 0) << c.body;
        }
    }
}

TEST_F(ParagraphDirectionTest, TheTranslationReadsLeftToRightInARightToLeftView) {
    CDspFormt engine{&app()};
    ASSERT_TRUE(engine.SetStyledText(markup(kTranslation), nullptr));
    place(engine, 600, 200);
    int y = 0;
    ASSERT_TRUE(engine.LayoutParagraph(y, 0, engine.m_nTextLength));
    const CTextline& line = *engine.LineAt(0);
    const QString text = engine.Text();
    auto x = [&](const QString& word) { return engine.XOfPosition(line, static_cast<int>(text.indexOf(word)), false); };
    // Reading order from the left: the number, "[All]", "praise", "worlds".
    EXPECT_LT(x(u"2."_qs), x(u"[All]"_qs));
    EXPECT_LT(x(u"[All]"_qs), x(u"praise"_qs));
    EXPECT_LT(x(u"praise"_qs), x(u"worlds"_qs));
    // The arrow keys go as the paragraph reads: Right is forward.
    engine.m_nCaretPos = 3;
    engine.m_nDisplayMode = CDspFormt::ModeKeep;
    engine.PrepareView();
    engine.OnKeyDown(vlm::keys::kRight);
    EXPECT_EQ(engine.m_nCaretPos, 4);
    engine.OnKeyDown(vlm::keys::kLeft);
    EXPECT_EQ(engine.m_nCaretPos, 3);
}

// The verse and its translation in one right-to-left view: the verse's ink
// ends at the right edge, the translation's starts at the left edge.
TEST_F(ParagraphDirectionTest, GoldenAVerseAndItsTranslation) {
    vlm::text::CStyledTextView view(&app());
    view.resize(560, 120);
    ASSERT_TRUE(view.SetStyledText(markup(std::string(kVerse) + "<br>" + kTranslation), nullptr));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.repaint();
    const QImage image = view.grab().toImage();
    image.save(vlm::test::screenshotPath(QStringLiteral("paragraph_direction_golden.png")));
    ASSERT_GE(view.LineCountLaidOut(), 2);
    const CTextline& verse = *view.LineAt(0);
    const CTextline& translation = *view.LineAt(1);
    const auto [verseLeft, verseRight] = inkSpan(image, verse.y, verse.y + verse.height);
    const auto [englishLeft, englishRight] = inkSpan(image, translation.y, translation.y + translation.height);
    // The text rectangle is 4 pixels inside the view's sides.
    EXPECT_GT(verseRight, image.width() - 12);
    EXPECT_GT(verseLeft, image.width() / 3);
    EXPECT_LT(englishLeft, 12);
    EXPECT_LT(englishRight, image.width() - 60);
}
