// Column captions and cells of a report list: left to right from the left
// edge under the English interface (the columns in mirrored order), right to
// left from the right edge under Arabic, and a caption wider than its column ends in "..." instead of losing
// its start, in either language. The header pictures are kept for a look.
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_ctrl_hd.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/screenshot.h"

#include <QImage>
#include <gtest/gtest.h>

#include <climits>

namespace {

// Ink columns of a rectangle: the first and last x holding a dark pixel, and
// the height of the ink in each of them.
struct Ink {
    int left = INT_MAX, right = -1;
    int leftHeight = 0, rightHeight = 0;
};

Ink inkIn(const QImage& image, const QRect& area) {
    Ink ink;
    auto heightAt = [&](int x) {
        int top = INT_MAX, bottom = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 110) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        return bottom < 0 ? 0 : bottom - top + 1;
    };
    for (int x = area.left(); x <= area.right(); ++x)
        if (heightAt(x) > 0) {
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    if (ink.right >= 0) {
        ink.leftHeight = heightAt(ink.left);
        ink.rightHeight = heightAt(ink.right);
    }
    return ink;
}

}  // namespace

TEST(ListHeaderText, CaptionsReadInTheInterfaceDirectionAndShortenToFit) {
    struct Case {
        const char* language;
        const char* shortCaption;  // fits; ends (in reading order) with a period
        const char* longCaption;   // does not fit its column
        bool leftToRight;
    };
    const Case cases[] = {
        {"english", "No.", "Notes and details of the book", true},
        {"arabic", "رقم", "ملاحظات وتفاصيل الكتاب والمؤلف", false},
    };
    for (const Case& c : cases) {
        vlm::test::KitLibrary library(c.language);
        ASSERT_TRUE(library.fontsLoaded) << c.language;
        const auto code = [&](const char* utf8) { return library.share->UnicodeToCode(QString::fromUtf8(utf8)); };
        QWidget page;
        page.resize(360, 160);
        CListCtrlEx list(&page);
        list.setGeometry(0, 0, 360, 160);
        list.m_nColumnCount = 3;
        ASSERT_TRUE(list.InitColumns());
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(list.Column(col).bidiLevel, c.leftToRight ? 0 : 1) << c.language;
            EXPECT_EQ(list.Column(col).alignment, c.leftToRight ? CSimpLine::AlignLeft : CSimpLine::AlignRight)
                << c.language;
        }
        list.Column(0).caption = code(c.shortCaption);
        list.Column(0).width = 90;
        list.Column(1).caption = code(c.longCaption);
        list.Column(1).width = 80;
        list.Column(2).caption = code(c.shortCaption);
        list.Column(2).width = 190;
        list.SetupList(1400, 0);
        list.Header()->m_nCurrentColumn = 2;
        page.show();
        const QImage header = list.Header()->grab().toImage();
        ASSERT_TRUE(header.save(vlm::test::screenshotPath(
            QStringLiteral("list_header_%1_golden.png").arg(QString::fromLatin1(c.language)))));
        // Where each column stands on screen: mirrored in English.
        const int shift = list.viewport()->mapTo(&page, QPoint()).x() - list.Header()->x();
        auto area = [&](int col) {
            const auto [left, right] = list.ColumnSpan(list.Column(col));
            return QRect(left + shift, 3, right - left, header.height() - 6).intersected(header.rect());
        };
        EXPECT_EQ(area(0).left() < area(2).left(), !c.leftToRight) << "column 0 at the left only right to left";

        // The short caption stands at the reading start of its column.
        const Ink first = inkIn(header, area(0));
        ASSERT_GE(first.right, 0) << c.language;
        if (c.leftToRight) {
            EXPECT_LT(first.left, area(0).left() + 8) << c.language;
            // "No." with its period at the right, not ".No".
            EXPECT_LT(first.rightHeight * 2, first.leftHeight) << c.language;
        } else {
            EXPECT_GT(first.right, area(0).right() - 12) << c.language;
        }
        // The long caption is shortened inside its column: nothing reaches
        // its edge where the clip would cut letters off.
        const Ink cut = inkIn(header, area(1));
        ASSERT_GE(cut.right, 0) << c.language;
        EXPECT_GT(cut.left, area(1).left()) << c.language;
        EXPECT_LT(cut.right, area(1).right() - 2) << c.language;
        if (c.leftToRight) {
            EXPECT_LT(cut.left, area(1).left() + 8) << c.language;
        }
    }
}
