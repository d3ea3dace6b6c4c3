// Enter on the Book sheet: the new book window's first page is painted once,
// at the size the window is shown at, not first at the size it was made with
// (which flashed a narrower page on the screen before the maximised one).
#include "controls/ui/list_ctrl_ex.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/wired_program.h"

#include <QTest>

#include <utility>
#include <vector>

namespace {

// The width of each paint of a book view, in order.
class ViewPaints : public QObject {
public:
    std::vector<std::pair<const QObject*, int>> widths;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<CStudy*>(watched))
            widths.emplace_back(watched, static_cast<QWidget*>(watched)->width());
        return false;
    }
};

TEST(FirstBookOpenEndToEnd, TheFirstPageIsPaintedAtTheWindowsShownSize) {
    vlm::test::WiredProgram run("arabic");
    ASSERT_TRUE(run.started());
    CMainFrame* frame = run.frame();
    // Book windows open maximised, as the sample library's settings have them.
    run.app().g_wpOpenBook.showCmd = vlm::WindowPlacement::kShowMaximized;
    auto* dock = static_cast<vlm::nav::BookSheetDock*>(frame->BookDock());
    ASSERT_TRUE(dock && dock->isVisible());
    CListCtrlEx* list = dock->listPage()->list();
    ASSERT_GT(list->GetItemCount(), 0);
    list->Rows().ClearSelection();
    list->Rows().SetSelected(0, true);
    list->Rows().SetFocus(0);
    list->setFocus();
    QApplication::processEvents();

    ViewPaints paints;
    qApp->installEventFilter(&paints);
    QTest::keyClick(list, Qt::Key_Return);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    qApp->removeEventFilter(&paints);

    CSplitfrm* window = frame->ActiveBookFrame();
    ASSERT_NE(window, nullptr) << "Enter opened no book";
    const CStudy* view = window->MainView();
    ASSERT_TRUE(window->parentWidget()->isMaximized());
    int viewPaints = 0;
    for (const auto& [painted, width] : paints.widths) {
        if (painted != view) continue;
        ++viewPaints;
        EXPECT_EQ(width, view->width()) << "the page was painted at another size first";
    }
    EXPECT_GT(viewPaints, 0);
}

}  // namespace
