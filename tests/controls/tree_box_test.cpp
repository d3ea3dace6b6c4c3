/*
 * Drives CTreeBox through SampleTreeWindow, whose tree holds the sample outline Root, Fiqh (card
 * a, card b, Prayer with card c) and Aqaed (card d). The tests cover dragging and dropping, drag
 * cursors, keys, export, text-column width and the expand box in both layout directions. A drag
 * goes through the tree's cut mode, and a drop goes through a numbered question. ScriptedAsker
 * with ScopedAsker answers those questions in order and records their numbers, so each test can
 * check which message was asked.
 */
#include "controls/core/control_services.h"
#include "controls/ui/tree_box.h"
#include "platform/asker.h"
#include "tests/controls/kit_fixture.h"
#include "tests/controls/sample_tree_window.h"
#include "tests/support/ink.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vlm::controls;
using vlm::WriteTreeNodes;
using vlm::kTreeKeyLength;

namespace {

using TreeWindow = vlm::test::SampleTreeWindow;

}  // namespace

// Each case builds a new window, so the answers start from the sample outline. The node count
// stays 8 whether or not the node moves. On Yes, Prayer (index 4) and its card move to the end,
// under Aqaed at index 6, giving Root, Fiqh, card a, card b, Aqaed, card d, Prayer, card c.
TEST(TreeBox, DropAsksMessage41AndMovesOnYes) {
    struct Case {
        int answer;
        bool moved;  // Prayer with its card now last, under Aqaed
        int nodes;
    };
    const Case cases[] = {{vlm::kYes, true, 8}, {vlm::kNo, false, 8}};
    for (const Case& c : cases) {
        TreeWindow w;
        const int source = w.rowOf("Prayer");
        w.tree.Rows().SelectOnly(source);
        w.tree.Rows().SetFocus(source);
        // Starting a drag cuts the dragged node, so m_nCutMode reads 1 until the drop is answered.
        w.tree.StartDrag();
        EXPECT_EQ(w.tree.Tree().m_nCutMode, 1);
        vlm::ScriptedAsker asker({c.answer});
        vlm::ScopedAsker scope(asker);
        // Either answer to message 41 ends the cut mode and clears m_nDragSource to -1.
        w.tree.DropOnRow(w.rowOf("Aqaed"));
        EXPECT_EQ(asker.askedNumbers(), std::vector<int>{41});
        EXPECT_EQ(w.tree.Tree().m_nCutMode, 0);
        EXPECT_EQ(w.tree.Tree().NodeCount(), c.nodes);
        const auto& nodes = w.tree.Tree().nodes();
        if (c.moved) {
            EXPECT_EQ(nodes[6].text, "Prayer");
            EXPECT_EQ(nodes[6].level, 3);
            EXPECT_EQ(nodes.back().text, "card c");
        } else {
            EXPECT_EQ(nodes[4].text, "Prayer");
        }
        EXPECT_EQ(w.tree.m_nDragSource, -1);
    }
}

// Row 0 is the root, so no drag starts from it.
TEST(TreeBox, DragNeedsThePasteFlagAndANonRootRow) {
    TreeWindow w;
    w.tree.Rows().SelectOnly(0);
    w.tree.Rows().SetFocus(0);
    w.tree.StartDrag();
    EXPECT_EQ(w.tree.m_nDragSource, -1);
    // With m_aMenuFlags[11] cleared, even a non-root row starts no drag.
    w.tree.m_aMenuFlags[11] = 0;
    w.tree.Rows().SelectOnly(1);
    w.tree.Rows().SetFocus(1);
    w.tree.StartDrag();
    EXPECT_EQ(w.tree.m_nDragSource, -1);
}

// A drag shows the arrow for one node, the program's drag cursor while
// several collected rows move, and the "no" cursor outside the tree.
TEST(TreeBox, DragCursorTellsOneNodeFromSeveral) {
    // Each case starts a new window, so selections from earlier cases don't carry over.
    struct Case {
        std::vector<const char*> rows;  // pressed in order, the later with Ctrl
        bool outside;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {{"card a"}, false, Qt::ArrowCursor},
        {{"Prayer"}, false, Qt::DragMoveCursor},  // the folder and its card
        {{"card a", "card b"}, false, Qt::DragMoveCursor},
        {{"card a", "card b"}, true, Qt::ForbiddenCursor},
    };
    for (const Case& c : cases) {
        TreeWindow w;
        w.page.show();
        // Scans the viewport from the top for the first y whose row is the wanted one, and steps 2
        // pixels inside it; it gives -1 when the row isn't on screen.
        const auto yOf = [&](const char* text) {
            const int row = w.rowOf(text);
            for (int y = 0; y < w.tree.viewport()->height(); ++y)
                if (w.tree.RowAt(y) == row) return y + 2;
            return -1;
        };
        const int x = w.tree.viewport()->width() / 2;
        QPoint at;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            at = QPoint(x, yOf(c.rows[i]));
            ASSERT_GE(at.y(), 0) << c.rows[i];
            QTest::mousePress(w.tree.viewport(), Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier, at);
            // Every press but the last is released, so the last press stays held as the start of
            // the drag.
            if (i + 1 < c.rows.size()) QTest::mouseRelease(w.tree.viewport(), Qt::LeftButton, Qt::ControlModifier, at);
        }
        const auto move = [&](QPoint to) {
            QMouseEvent event(QEvent::MouseMove, QPointF(to), w.tree.viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.tree.viewport(), &event);
        };
        // The moves carry the left button in their buttons state, as a held drag would.
        move(at + QPoint(0, 6));
        move(at + QPoint(0, 8));
        // This point is 20 pixels below the viewport, outside the tree.
        if (c.outside) move(QPoint(x, w.tree.viewport()->height() + 20));
        ASSERT_GE(w.tree.m_nDragSource, 0) << c.rows.front();
        EXPECT_EQ(w.tree.cursor().shape(), c.shape) << c.rows.size() << " " << c.rows.front() << " outside " << c.outside;
    }
}

// Fiqh is open in the sample window, so Right leaves it showing "+" and Left opens it again.
TEST(TreeBox, ArrowKeysExpandAndGoToParent) {
    TreeWindow w;
    const int fiqh = w.rowOf("Fiqh");
    w.tree.Rows().SelectOnly(fiqh);
    w.tree.Rows().SetFocus(fiqh);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&w.tree, &right);
    EXPECT_EQ(w.tree.Tree().SignOf(fiqh), "+");  // collapsed
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&w.tree, &left);
    EXPECT_EQ(w.tree.Tree().SignOf(fiqh), "-");
    const int card = w.rowOf("card b");
    w.tree.Rows().SelectOnly(card);
    w.tree.Rows().SetFocus(card);
    // Backspace moves the focus from card b up to its parent, Fiqh.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&w.tree, &back);
    EXPECT_EQ(w.tree.Rows().FocusedSelectedRow(), fiqh);
}

// The 25 characters are exactly the title line and the first two node lines: 10 + 7 + 8 with CRLF
// endings, one star per level.
TEST(TreeBox, SaveAsBodyIsTheTreeLines) {
    TreeWindow w;
    EXPECT_EQ(w.tree.ExportText(true).substr(0, 25), "Subjects\r\n*Root\r\n**Fiqh\r\n");
}

// Builds a chain of eight nested subjects, each one level deeper, in a 160-pixel column.
TEST(TreeBox, DeepTextWidensTheTextColumnOnceAndShowsItsRightEnd) {
    QWidget page;
    page.resize(160, 200);
    CTreeBox tree(&page);
    tree.setGeometry(0, 0, 160, 200);
    tree.SetupTreeColumns("T", 160);
    tree.SetupList(1301, 0);
    std::vector<_Memhold> nodes;
    for (int level = 1; level <= 8; ++level) nodes.push_back({"", level, 1, "subject " + std::to_string(level)});
    // LoadTreeBytes returns nothing when the bytes load without error.
    ASSERT_EQ(tree.Tree().LoadTreeBytes(WriteTreeNodes(nodes, kTreeKeyLength), true, "tree"), std::nullopt);
    tree.Tree().ExpandAll();
    page.show();
    std::vector<int> widths;
    // Each grab paints the tree once; the width is read after each pass to see when it stops
    // changing.
    for (int i = 0; i < 4; ++i) {
        page.grab();
        QApplication::processEvents();
        widths.push_back(tree.Column(kTreeText).width);
    }
    EXPECT_GT(widths[0], 160);
    EXPECT_EQ(widths[2], widths[3]);  // settles
    // After widening, the view is scrolled fully right, which shows the ends of the deepest texts.
    EXPECT_EQ(tree.horizontalScrollBar()->value(), tree.horizontalScrollBar()->maximum());
}

// A click on the root's expand box opens or closes it: the box stands at the
// left of the node under the English interface, at its right under Arabic.
TEST(TreeBox, ClickOnTheExpandBoxOpensTheNodeInEitherDirection) {
    for (const char* language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        vlm::test::KitLibrary library(language);
        TreeWindow w(false);
        QWidget& page = w.page;
        CTreeBox& tree = w.tree;
        page.show();
        const int rowsBefore = tree.GetItemCount();
        const QImage rows = tree.viewport()->grab().toImage();
        // The ink is measured in the first row only, skipping one pixel at its top and bottom.
        const vlm::test::Ink ink = vlm::test::inkIn(rows, QRect(0, 1, rows.width(), tree.RowHeight() - 2));
        ASSERT_TRUE(ink.any());
        const bool english = std::string(language) == "english";
        if (english) EXPECT_LT(ink.left, 40) << "the node starts at the left";
        else EXPECT_GT(ink.right, rows.width() - 40) << "the node starts at the right";
        // The box is the outermost ink on the root side.
        const int boxX = english ? ink.left + 4 : ink.right - 4;
        // Clicks halfway down the root row, 4 pixels in from the outer edge of its ink.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(boxX, tree.RowHeight() / 2));
        EXPECT_NE(tree.GetItemCount(), rowsBefore) << "the root opened or closed";
    }
}
