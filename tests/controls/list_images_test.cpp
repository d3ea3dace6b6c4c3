// The lists and trees draw their check cells, node pictures and expand boxes
// from the shared image lists.
#include "app/core/image_lists.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/tree_box.h"
#include "tests/controls/kit_fixture.h"
#include "tests/controls/sample_tree_window.h"
#include "tests/support/screenshot.h"
#include "tests/support/shown_image.h"

#include "platform/asker.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace vlm::controls;

namespace {

// The row of the first place shot shows image; -1 when it shows it nowhere.
int rowShowing(const QImage& shot, const QImage& image, int rowHeight) {
    // findImage gives the top-left of the first place the image appears; dividing its y by the row
    // height gives the row. With rows 20 pixels high, a match at y 45 falls in row 2.
    const auto at = vlm::test::findImage(shot, image);
    return at ? at->y() / rowHeight : -1;
}

}  // namespace

// The check texts "1", "0" and "x" fill rows 0 to 2. The sign column holds "1" only where r is 1.
// The expectations tie each row to a different eleven-pixel image, and the single sixteen-pixel
// sign to row 1.
TEST(ListImages, CheckAndSignCellsShowTheirListImagesInTheirRows) {
    vlm::test::KitLibrary library("english");
    QWidget page;
    page.resize(400, 200);
    CListCtrlEx list(&page);
    list.setGeometry(0, 0, 400, 200);
    list.m_nColumnCount = 3;
    list.InitColumns();
    for (int c = 0; c < 3; ++c) list.Column(c).width = 100;
    list.Column(1).kind = kColCheck;
    list.Column(2).kind = kColSign;
    list.SetupList(1200, 0);
    for (const char* check : {"1", "0", "x"}) {
        // The expected rows rely on each append returning 0, 1, 2 in turn.
        const int r = list.InsertItem(-1, "row");
        list.SetItemText(r, 1, check);
        list.SetItemText(r, 2, r == 1 ? "1" : "0");
    }
    page.show();
    // Pending events run after show so the grab below sees the laid-out, painted list.
    QApplication::processEvents();
    const QImage shot = list.viewport()->grab().toImage();
    shot.save(vlm::test::screenshotPath(QStringLiteral("list_check_cells_english.png")));
    const vlm::ImageLists& images = vlm::sharedImageLists();
    const int h = list.RowHeight();
    EXPECT_EQ(rowShowing(shot, images.eleven.image(0), h), 0) << "checked";
    EXPECT_EQ(rowShowing(shot, images.eleven.image(2), h), 1) << "unchecked";
    EXPECT_EQ(rowShowing(shot, images.eleven.image(1), h), 2) << "neither";
    EXPECT_EQ(rowShowing(shot, images.sixteen.image(0), h), 1) << "the sign of the one row marked 1";
}

// Before expanding, row 0 must show the closed-root picture and the + box. After ExpandAll, row 0
// must show the open-root picture and the - box, and a card picture must appear in some later row.
TEST(ListImages, TreeNodesShowTheirFolderCardAndBoxImages) {
    for (const char* language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        vlm::test::KitLibrary library(language);
        vlm::test::SampleTreeWindow w(false);
        QWidget& page = w.page;
        CTreeBox& tree = w.tree;
        page.show();
        QApplication::processEvents();
        // Mirrored trees draw their images mirrored with the rest of the row.
        const bool mirrored = tree.Mirrored();
        // mirrored(true, false) flips horizontally, so the reference image matches the pixels of a
        // mirrored tree.
        const auto look = [&](const QImage& image) { return mirrored ? image.mirrored(true, false) : image; };
        const vlm::ImageLists& images = vlm::sharedImageLists();
        const int h = tree.RowHeight();
        QImage shot = tree.viewport()->grab().toImage();
        EXPECT_EQ(rowShowing(shot, look(images.sixteen.image(12)), h), 0) << "the closed root";
        EXPECT_EQ(rowShowing(shot, look(images.nine.image(0)), h), 0) << "its + box";
        // A fresh grab is taken after expanding, because the earlier shot still shows the
        // collapsed tree.
        tree.Tree().ExpandAll();
        QApplication::processEvents();
        shot = tree.viewport()->grab().toImage();
        EXPECT_EQ(rowShowing(shot, look(images.sixteen.image(11)), h), 0) << "the open root";
        EXPECT_EQ(rowShowing(shot, look(images.nine.image(1)), h), 0) << "its - box";
        // rowShowing reports only the first match, so this fails both when no card is shown and
        // when the first one found is in row 0.
        EXPECT_GT(rowShowing(shot, look(images.sixteen.image(13)), h), 0) << "a card below";
    }
}

// The card row is selected and focused, pressed on its text and moved twice. Releasing it asks one
// question, answered No by the scripted asker, and the drag picture must be gone afterwards.
TEST(ListImages, ADraggedCardShowsItsTextAndCollectedImageBesideThePointer) {
    for (const char* language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        vlm::test::KitLibrary library(language);
        vlm::test::SampleTreeWindow w;
        QWidget& page = w.page;
        CTreeBox& tree = w.tree;
        page.show();
        QApplication::setActiveWindow(&page);
        tree.setFocus();
        const int card = w.rowOf("card a");
        // The card must lie below the first row.
        ASSERT_GT(card, 0);
        tree.Rows().SelectOnly(card);
        tree.Rows().SetFocus(card);
        QApplication::processEvents();
        // The grab forces a paint; the assertion after it reads m_rcFocusText, which that paint is
        // expected to have filled.
        tree.viewport()->grab();
        if (!tree.hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
        ASSERT_FALSE(tree.m_rcFocusText.isEmpty()) << "the focused card's text is drawn";

        const int h = tree.RowHeight();
        const QPoint press(tree.m_rcFocusText.center());
        QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, press);
        const auto moveTo = [&](QPoint at) {
            // A move with the left button held reports Qt::NoButton as its button and LeftButton
            // among its buttons. sendEvent delivers it at once, so the drag state can be checked
            // right after.
            QMouseEvent move(QEvent::MouseMove, at, tree.viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(tree.viewport(), &move);
        };
        // The first move starts the drag where the text stands; the next ones carry it.
        const QPoint start = press + QPoint(0, 5);
        moveTo(start);
        ASSERT_EQ(tree.m_nDragSource, card);
        EXPECT_EQ(tree.m_rcDrag, tree.m_rcFocusText);
        // The pointer goes 20 pixels left and three rows down. Since the first move placed the
        // drag rectangle on the focus text, its top-left must now be offset by exactly (-20, 3h).
        const QPoint to = start + QPoint(-20, 3 * h);
        moveTo(to);
        EXPECT_EQ(tree.m_rcDrag.topLeft() - tree.m_rcFocusText.topLeft(), to - start) << "the text moves with the pointer";
        const QImage shot = tree.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shot.save(vlm::test::screenshotPath(QStringLiteral("tree_drag_%1.png").arg(language)));
        const QImage collectedCard = vlm::sharedImageLists().sixteen.image(28);
        // This centres a 16-pixel-high picture on the dragged text: with a drag rectangle from y
        // 40 to 55, (40 + 55) / 2 - 8 = 39.
        const int y = (tree.m_rcDrag.top() + tree.m_rcDrag.bottom()) / 2 - 8;
        // QRect::right() is the last pixel column, so right() + 2 leaves a one-pixel gap.
        // Mirrored, left() - 17 places the 16-pixel picture so it also ends one pixel short of the
        // text.
        if (tree.Mirrored())
            EXPECT_TRUE(vlm::test::showsImageAt(shot, collectedCard.mirrored(true, false), QPoint(tree.m_rcDrag.left() - 17, y)));
        else
            EXPECT_TRUE(vlm::test::showsImageAt(shot, collectedCard, QPoint(tree.m_rcDrag.right() + 2, y)));

        // The question must be asked once, with number 41. The drag picture must be cleared even
        // though the answer is No.
        vlm::ScriptedAsker asker({vlm::kNo});
        vlm::ScopedAsker scope(asker);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, to);
        EXPECT_EQ(asker.askedNumbers(), std::vector<int>{41});
        EXPECT_TRUE(tree.m_rcDrag.isEmpty()) << "the drag picture goes with the drop";
    }
}
