// The visual-styles binding answers from the running application's style and
// gives the failure result where it has nothing to paint on.
#include "platform/ux_theme.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

// Both calls answer exactly 1, not merely a nonzero value, while the test application runs.
TEST(UxTheme, ThemedWhileTheApplicationRuns) {
    EXPECT_EQ(g_UxTheme.IsAppThemed(), 1);
    EXPECT_EQ(g_UxTheme.IsThemeActive(), 1);
}

TEST(UxTheme, PaintsTheParentsBackground) {
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(parent.backgroundRole(), QColor(10, 200, 30));
    parent.setPalette(palette);
    QWidget child(&parent);
    child.resize(20, 10);
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRect part(5, 2, 4, 4);
    // The part rectangle (5,2) to (9,6) covers pixel (6,3), which must take the parent's green.
    // Pixel (0,0), outside the part, stays white, so painting is limited to the part.
    EXPECT_EQ(g_UxTheme.DrawThemeParentBackground(&child, &painter, &part), CUxTheme::kSOk);
    painter.end();
    EXPECT_EQ(QColor(image.pixel(6, 3)), QColor(10, 200, 30));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::white));
}

// A null window, a null painter, or a widget with no parent each give kEFail. The last call has a
// painter, so the parent alone decides it.
TEST(UxTheme, FailsWithoutWindowPainterOrParent) {
    QWidget lonely;
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_EQ(g_UxTheme.DrawThemeParentBackground(nullptr, &painter, nullptr), CUxTheme::kEFail);
    EXPECT_EQ(g_UxTheme.DrawThemeParentBackground(&lonely, nullptr, nullptr), CUxTheme::kEFail);
    EXPECT_EQ(g_UxTheme.DrawThemeParentBackground(&lonely, &painter, nullptr), CUxTheme::kEFail);
}
