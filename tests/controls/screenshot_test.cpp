// Pictures of a Farsi report list with a shortened cell and of a tree with
// three levels, drawn offscreen, for a person to look at (build/.../screenshots).
#include "app/ui/vlm1_app.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/list_look.h"
#include "controls/ui/tree_box.h"
#include "tests/controls/tree_test_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_library.h"
#include "tests/support/hosted_app.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace vlm::controls;
using vlm::WriteTreeNodes;
using vlm::kTreeKeyLength;

namespace {

// Counts pixels that differ from the top-left one inside a rectangle.
int inkIn(const QImage& image, const QRect& r) {
    const QRgb background = image.pixel(r.topLeft());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) != background;
    return n;
}

}  // namespace

TEST(Screenshot, FarsiListWithShortenedCellAndTreeWithThreeLevels) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "farsi");
    vlm::test::HostedApp app(folder.path());
    ASSERT_EQ(app.ConstructionPending.load(), 0);
    const auto code = [&](const char* utf8) { return app.UnicodeToCode(QString::fromUtf8(utf8)); };

    QWidget page;
    page.resize(420, 200);
    CListCtrlEx list(&page);
    list.setGeometry(0, 0, 420, 200);
    list.m_nColumnCount = 3;
    list.InitColumns();
    const char* captions[] = {"صفحه", "نويسنده", "عنوان کتاب"};
    const int widths[] = {60, 120, 240};
    for (int c = 0; c < 3; ++c) {
        list.Column(c).caption = code(captions[c]);
        list.Column(c).width = widths[c];
    }
    list.SetupList(1400, 0);
    const char* rows[][3] = {
        {"12", "مولوي", "مثنوي معنوي"},
        {"340", "سعدي", "گلستان و بوستان، با شرح کامل واژه‌ها و بيت‌هاي دشوار و يادداشت‌هاي فراوان"},
        {"7", "حافظ", "ديوان"},
    };
    for (auto& r : rows) {
        const int at = list.InsertItem(-1, code(r[0]));
        list.SetItemText(at, 1, code(r[1]));
        list.SetItemText(at, 2, code(r[2]));
    }
    list.Rows().SelectOnly(1);
    list.Rows().SetFocus(1);
    list.FitColumns(0);
    page.show();
    list.setFocus();
    const QImage listImage = page.grab().toImage();
    ASSERT_TRUE(listImage.save(vlm::test::screenshotPath(QStringLiteral("farsi_list.png"))));
    // The long title ran past its column and was shortened: the column's
    // drawing stays inside it, and the cell to its left got its own text.
    EXPECT_GT(inkIn(listImage, QRect(list.Column(2).left + 4, list.geometry().top() + 2, 60, 3 * list.RowHeight() - 4)), 0);

    QWidget treePage;
    treePage.resize(300, 220);
    CTreeBox tree(&treePage);
    tree.setGeometry(0, 0, 300, 220);
    tree.SetupTreeColumns(code("موضوع‌ها"), 300);
    tree.SetupList(1401, 0);
    std::vector<_Memhold> nodes = vlm::test::sampleTreeNodes();
    const char* texts[] = {"ريشه", "فقه", "برگه الف", "برگه ب", "نماز", "برگه ج", "عقايد", "برگه د"};
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i].text = code(texts[i]);
    ASSERT_EQ(tree.Tree().LoadTreeBytes(WriteTreeNodes(nodes, kTreeKeyLength), true, "tree"), std::nullopt);
    tree.Tree().ExpandAll();
    tree.Rows().SelectOnly(4);
    tree.Rows().SetFocus(4);
    treePage.show();
    tree.setFocus();
    const QImage treeImage = treePage.grab().toImage();
    ASSERT_TRUE(treeImage.save(vlm::test::screenshotPath(QStringLiteral("tree_three_levels.png"))));
    EXPECT_EQ(tree.GetItemCount(), 8);
}

// Without the focus a list and a tree still show their selected row in the
// highlighted rows' style ("show selection always"), so a contents list shows
// where its text is; without that style the row looks like the others.
TEST(Screenshot, SelectedRowsStayHighlightedWithoutTheFocus) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "english");
    vlm::test::HostedApp app(folder.path());
    ASSERT_EQ(app.ConstructionPending, 0);

    QWidget page;
    page.resize(640, 200);
    CListCtrlEx list(&page);
    list.setGeometry(0, 0, 300, 200);
    list.m_nColumnCount = 1;
    list.InitColumns();
    list.Column(0).caption = "Title";
    list.Column(0).width = 300;
    list.SetupList(1400, 0);
    for (const char* t : {"first", "second", "third"}) list.InsertItem(-1, t);
    list.Rows().SelectOnly(1);
    list.Rows().SetFocus(1);
    CTreeBox tree(&page);
    tree.setGeometry(320, 0, 300, 200);
    tree.SetupTreeColumns("Subjects", 300);
    tree.SetupList(1401, 0);
    ASSERT_EQ(tree.Tree().LoadTreeBytes(WriteTreeNodes(vlm::test::sampleTreeNodes(), kTreeKeyLength), true, "tree"), std::nullopt);
    tree.Rows().SelectOnly(0);
    tree.Rows().SetFocus(0);
    QLineEdit other(&page);
    other.setGeometry(0, 180, 100, 20);
    page.show();
    other.setFocus();
    ASSERT_FALSE(list.hasFocus());
    ASSERT_FALSE(tree.hasFocus());

    const QColor highlighted = listTextStyle(14, &list).background;
    ASSERT_NE(highlighted, listTextStyle(13, &list).background);
    // Pixels of the highlighted rows' background in a row's strip.
    const auto highlightIn = [&](CListCtrlEx& l, int row) {
        const QImage image = l.viewport()->grab().toImage();
        int n = 0;
        for (int y = row * l.RowHeight() + 1; y < (row + 1) * l.RowHeight() - 1; ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == highlighted;
        return n;
    };
    const QImage shot = page.grab().toImage();
    ASSERT_TRUE(shot.save(vlm::test::screenshotPath(QStringLiteral("selection_without_focus.png"))));
    EXPECT_GT(highlightIn(list, 1), 200);
    EXPECT_EQ(highlightIn(list, 0), 0);
    EXPECT_GT(highlightIn(tree, 0), 50);
    EXPECT_EQ(highlightIn(tree, 1), 0);
    list.m_bShowSelAlways = 0;
    tree.m_bShowSelAlways = 0;
    EXPECT_EQ(highlightIn(list, 1), 0);
    EXPECT_EQ(highlightIn(tree, 0), 0);
}
