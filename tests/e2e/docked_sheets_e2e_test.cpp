// The docked sheets as the reader leaves them: a sheet widened by its edge
// and the sheet left on top among the Book sheet's tabs come back after Exit
// and a new start; after a switch of the interface language to one read the
// other way the sheets stand on the side it reads from, each as wide as it
// was, and the Rulings page's subjects keep their width.
#include "app/core/command_numbers.h"
#include "controls/ui/splitter_bar.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/ahk_tree_page.h"
#include "tests/e2e/book_window_opening.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "tests/support/wait_for.h"

#include <QDockWidget>
#include <QMouseEvent>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace vlm::command;

namespace {

using vlm::test::settle;
using vlm::test::waitFor;
using vlm::test::WiredProgram;

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Moves the boundary between the docked sheets and the book windows by by
// pixels towards the book windows, as a drag of that boundary does.
void widenDockedSheets(CMainFrame& frame, QDockWidget* dock, int by) {
    frame.resizeDocks({dock}, {dock->width() + by}, Qt::Horizontal);
    settle();
}

// The sheet the reader sees among the tabs: the others lie out of sight.
bool onTop(QDockWidget* dock) { return dock->isVisible() && !dock->visibleRegion().isEmpty(); }

void show(WiredProgram& p, std::uint32_t command) {
    p.frame()->OnCommand(command);
    settle();
}

CAhkTree* rulings(WiredProgram& p) { return static_cast<CAhkTree*>(p.frame()->AhkamTreePage()); }

// The width of the Rulings page's subjects, from the edge the interface reads from.
int subjectsWidth(WiredProgram& p, bool rightToLeft) {
    const vlm::controls::SplitterBar* bar = rulings(p)->vertBar();
    return rightToLeft ? rulings(p)->width() - bar->geometry().right() - 1 : bar->x();
}

void setInterfaceLanguage(WiredProgram& p, const char* from, const char* to) {
    // What Options -> General writes for a new interface language, before the restart it asks.
    const std::string ini = p.app().m_strIniPath;
    std::string text = vlm::test::readFile(ini);
    const std::string line = std::string("LANGUAGE=") + from;
    const auto at = text.find(line);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, line.size(), std::string("LANGUAGE=") + to);
    p.frame()->close();
    p.program->End();
    vlm::test::writeFile(ini, text);
}

}  // namespace

// With a book open: the Rulings sheet, then the Tools sheet on top, the
// boundary dragged 180 pixels into the book windows, Exit, a start: the
// Tools sheet is on top and as wide as it was left; then the Rulings sheet
// brought on top, widened again, Exit, a start: the Rulings sheet is on top
// at its new width. Both sides of the reading direction.
TEST(DockedSheetsE2E, AWidenedSheetAndThePageLeftOnTopComeBackAfterExit) {
    for (const char* language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(vlm::test::openBook(p, 1));
        CMainFrame* frame = p.frame();
        const Qt::DockWidgetArea reading =
            std::string(language) == "english" ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea;

        struct Step {
            std::uint32_t lastShown, otherShown;
        };
        for (const Step step : {Step{kWords, kAhkamSheet}, Step{kAhkamSheet, kWords}}) {
            show(p, step.otherShown);
            show(p, step.lastShown);
            QDockWidget* left = step.lastShown == kWords ? frame->ToolsDock() : frame->AhkamDock();
            QDockWidget* behind = step.lastShown == kWords ? frame->AhkamDock() : frame->ToolsDock();
            ASSERT_TRUE(onTop(left));
            ASSERT_EQ(frame->dockWidgetArea(left), reading);
            const int before = left->width();
            widenDockedSheets(*frame, left, 180);
            const int widened = left->width();
            ASSERT_GE(widened, before + 150) << "the drag widened the sheet";

            ASSERT_TRUE(p.Restart());
            frame = p.frame();
            left = step.lastShown == kWords ? frame->ToolsDock() : frame->AhkamDock();
            behind = step.lastShown == kWords ? frame->AhkamDock() : frame->ToolsDock();
            // The dock state is given again once the shown window has its size.
            waitFor([&] { return onTop(left) && !onTop(behind) && std::abs(left->width() - widened) <= 2; });
            EXPECT_TRUE(onTop(left)) << "the sheet left on top is on top";
            EXPECT_FALSE(onTop(behind));
            EXPECT_EQ(frame->dockWidgetArea(left), reading);
            EXPECT_NEAR(left->width(), widened, 2) << "the sheet is as wide as it was left";
            vlm::test::saveScreenshot(frame, QStringLiteral("docked_sheet_kept_%1_%2.png")
                                                 .arg(language)
                                                 .arg(step.lastShown == kWords ? "tools" : "rulings"));
            ASSERT_TRUE(vlm::test::openBook(p, 1));
        }
    }
}

// English -> Arabic -> English through the interface language and its
// restart: the Book, Tools and Rulings sheets stand on the side the new
// language reads from, the Tools sheet still on top and as wide as it was,
// and the Rulings page's subjects keep their width from the reading edge.
TEST(DockedSheetsE2E, TheSheetsDockOnTheReadingSideAfterALanguageSwitch) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(vlm::test::openBook(p, 1));
    show(p, kAhkamSheet);
    const vlm::controls::SplitterBar* bar = rulings(p)->vertBar();
    const vlm::controls::SplitterLimits limits = bar->m_limits();
    const int target = std::clamp(bar->x() + 60, limits.low, limits.high);
    const QPoint grab = bar->rect().center();
    auto* grabbed = const_cast<vlm::controls::SplitterBar*>(bar);
    mouse(grabbed, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    mouse(grabbed, QEvent::MouseMove, grab + QPoint((target - bar->x()) / 2, 0), Qt::NoButton, Qt::LeftButton);
    mouse(grabbed, QEvent::MouseMove, grab + QPoint(target - bar->x(), 0), Qt::NoButton, Qt::LeftButton);
    mouse(grabbed, QEvent::MouseButtonRelease, grab + QPoint(target - bar->x(), 0), Qt::LeftButton, Qt::NoButton);
    settle();
    const int subjects = subjectsWidth(p, false);
    show(p, kWords);
    widenDockedSheets(*p.frame(), p.frame()->ToolsDock(), 180);
    const int widened = p.frame()->ToolsDock()->width();

    struct Switch {
        const char *from, *to;
        Qt::DockWidgetArea reading;
    };
    for (const Switch& s : {Switch{"english", "arabic", Qt::RightDockWidgetArea},
                            Switch{"arabic", "english", Qt::LeftDockWidgetArea}}) {
        SCOPED_TRACE(s.to);
        setInterfaceLanguage(p, s.from, s.to);
        ASSERT_TRUE(p.Restart());
        CMainFrame* frame = p.frame();
        waitFor([&] {
            return frame->dockWidgetArea(frame->AhkamDock()) == s.reading && onTop(frame->ToolsDock()) &&
                   std::abs(frame->ToolsDock()->width() - widened) <= 2;
        });
        for (QDockWidget* dock : {frame->BookDock(), frame->ToolsDock(), frame->AhkamDock()})
            EXPECT_EQ(frame->dockWidgetArea(dock), s.reading) << dock->objectName().toStdString();
        EXPECT_TRUE(onTop(frame->ToolsDock()));
        EXPECT_NEAR(frame->ToolsDock()->width(), widened, 2);
        vlm::test::saveScreenshot(frame, QStringLiteral("docked_sheets_after_switch_to_%1.png").arg(s.to));
        show(p, kAhkamSheet);
        EXPECT_NEAR(subjectsWidth(p, s.reading == Qt::RightDockWidgetArea), subjects, 2);
        show(p, kWords);
    }
}
