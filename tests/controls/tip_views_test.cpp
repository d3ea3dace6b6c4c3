// The tool-tip and help-tip views: where and how large a tool tip is shown,
// and the help tip closing on a key, a click and the loss of focus.
#include "controls/ui/simpview.h"
#include "controls/ui/tip_views.h"
#include "tests/controls/kit_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace vlm::controls;

TEST(TipViews, ToolTipSizeAndPlacement) {
    const QRect work(0, 0, 1000, 700);
    struct Case {
        const char* name;
        QSize measured;
        QPoint point;
        QRect expected;
    };
    const Case cases[] = {
        {"below the pointer", {100, 20}, {200, 300}, {200, 317, 100 + 8 + 15, 28}},
        {"above the pointer at the bottom of the work area", {100, 20}, {200, 690}, {200, 662, 123, 28}},
        {"moved left to end at the right edge", {100, 20}, {950, 300}, {877, 317, 123, 28}},
        {"a long text is cut to 250 pixels", {390, 600}, {10, 10}, {10, 27, 390 + 8 + 15, 250}},
        {"wider than the work area: cut to it, from its left edge", {1500, 20}, {600, 300}, {0, 317, 1000, 28}},
        {"a pointer left of the work area", {100, 20}, {-40, 300}, {0, 317, 123, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool scroll = false;
        const QSize size = ToolTipSize(c.measured, 15, &scroll);
        EXPECT_EQ(scroll, c.measured.height() + 8 > 250);
        EXPECT_EQ(ToolTipPlacement(size, c.point, work), c.expected);
    }
}

TEST(TipViews, ToolTipShowsTheTextWithoutTakingTheFocus) {
    vlm::test::KitLibrary lib("english");
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    owner.activateWindow();
    owner.setFocus();
    ShowToolTip("A cell text too long for its column", QPoint(20, 20));
    CSimpview* tip = toolTipView();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->m_bToolTip, 1);
    std::string shown;
    tip->GetText(shown);
    EXPECT_EQ(shown, "A cell text too long for its column\n");
    // Measured in the help-tip view: one line, at least as wide as the text.
    EXPECT_GT(tip->width(), helpTipView()->m_nWidestLine);
    EXPECT_LE(tip->height(), kToolTipMaxHeight);
    EXPECT_NE(QApplication::focusWidget(), tip);
    HideToolTip();
    EXPECT_FALSE(tip->isVisible());
    DestroyTipViews();
    EXPECT_EQ(toolTipView(), nullptr);
}

TEST(TipViews, HelpTipClosesOnAKeyAClickAndLosingTheFocus) {
    vlm::test::KitLibrary lib("english");
    enum Action { kKey, kClick, kFocusLoss };
    for (const Action action : {kKey, kClick, kFocusLoss}) {
        SCOPED_TRACE(action);
        QWidget frame;
        frame.resize(500, 300);
        CreateTipViews(&frame);
        CSimpview* help = helpTipView();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->size(), QSize(kHelpTipWidth, kHelpTipHeight));
        help->m_strText = "Help text";
        help->UpdateText();
        frame.show();
        help->show();
        switch (action) {
        case kKey: {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(help, &key);
            break;
        }
        case kClick: {
            QMouseEvent up(QEvent::MouseButtonRelease, QPointF(10, 10), help->mapToGlobal(QPointF(10, 10)),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(help, &up);
            break;
        }
        case kFocusLoss: {
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(help, &out);
            break;
        }
        }
        EXPECT_FALSE(help->isVisible());
        DestroyTipViews();
    }
}
