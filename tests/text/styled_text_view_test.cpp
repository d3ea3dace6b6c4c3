// The styled-text window: a styled Arabic paragraph with a selection made by
// keys, drawn right-aligned with the selection highlighted; the picture is
// kept for a look.
#include "text/ui/styled_text_view.h"

#include "text_engine_fixture.h"
#include "tests/support/screenshot.h"

#include <QImage>
#include <QPalette>
#include <QTest>

using vlm::test::TextEngineTest;

namespace {

class StyledTextViewTest : public TextEngineTest {};

int countColour(const QImage& image, const QColor& colour, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)) == colour) ++n;
    return n;
}

}  // namespace

TEST_F(StyledTextViewTest, GoldenStyledArabicParagraphWithASelection) {
    vlm::text::CStyledTextView view(&app());
    view.resize(520, 260);
    ASSERT_TRUE(view.SetStyledText(
        markup("بِسْمِ اللَّهِ الرَّحْمَنِ الرَّحِيمِ<br>"
               "قال الإمام في <FONT class=\"style1\">كتاب الصلاة</FONT> باب من أدرك ركعة من الصلاة فقد أدرك "
               "الصلاة، والله أعلم بالصواب، وهذا حديث صحيح (123) رواه Velmora في كتبه."),
        nullptr));
    view.show();
    view.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Select the second paragraph's first words: Down, then Shift+Left (forward in right-to-left text).
    // Each key is painted before the next, as a user's typing would be.
    view.repaint();
    QTest::keyClick(&view, Qt::Key_Down);
    view.repaint();
    for (int i = 0; i < 16; ++i) {
        QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
        view.repaint();
    }
    EXPECT_LT(view.m_nSelStart, view.m_nSelEnd);

    const QImage image = view.grab().toImage();
    const QString png = vlm::test::screenshotPath(QStringLiteral("styled_text_view_golden.png"));
    image.save(png);

    // Text against the right edge, the highlight present, the red style drawn.
    const QColor highlight = view.palette().color(QPalette::Highlight);
    EXPECT_GT(countColour(image, highlight, image.rect()), 200);
    int rightmostInk = -1;
    for (int x = image.width() - 1; x >= 0 && rightmostInk < 0; --x)
        for (int y = 0; y < 40; ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                rightmostInk = x;
                break;
            }
    EXPECT_GT(rightmostInk, image.width() - 30);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            if (c.red() > 120 && c.green() < 80 && c.blue() < 80) ++red;
        }
    EXPECT_GT(red, 20);
}
