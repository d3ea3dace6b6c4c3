// The layout the user leaves comes back after Exit and a new start of the
// wired program: the splitters of the Rulings and Tools pages and the
// placement of the resizable dialogs, kept as the records after the
// settings fields, in the order the windows are made.
#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/settings_file.h"
#include "controls/ui/splitter_bar.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/ahk_tree_page.h"
#include "navigation/ui/molhaq.h"
#include "navigation/ui/tools_page.h"
#include "navigation/ui/tools_sheet.h"
#include "platform/le_bytes.h"
#include "search/ui/search_session.h"
#include "search/ui/srch_win.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QDockWidget>
#include <QMouseEvent>
#include <QSplitter>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vlm::command;

namespace {

using vlm::test::WiredProgram;

// A press, a move and a release on w with the left button, in w's coordinates.
void drag(QWidget* w, QPoint from, QPoint to) {
    const auto send = [w](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

// Drags a page's splitter bar by about step pixels, inside its limits;
// the bar's position afterwards.
int dragBar(vlm::controls::SplitterBar* bar, int step) {
    const vlm::controls::SplitterLimits limits = bar->m_limits();
    int target = std::clamp(bar->Position() + step, limits.low, limits.high);
    if (target == bar->Position()) target = std::clamp(bar->Position() - step, limits.low, limits.high);
    const QPoint grab = bar->rect().center();
    const int by = target - bar->Position();
    drag(bar, grab, grab + (bar->orientation() == Qt::Vertical ? QPoint(by, 0) : QPoint(0, by)));
    return bar->Position();
}

CAhkTree* shownRulings(WiredProgram& p) {
    p.frame()->OnCommand(kAhkamSheet);  // Ctrl+S
    QApplication::processEvents();
    return static_cast<CAhkTree*>(p.frame()->AhkamTreePage());
}

CTools* shownTools(WiredProgram& p) {
    p.frame()->OnCommand(kWords);  // Ctrl+L: the Tools sheet at its reference tools
    QApplication::processEvents();
    return static_cast<vlm::nav::ToolsSheetDock*>(p.frame()->ToolsDock())->toolsPage();
}

// The Tools page's side-by-side splitter (control 1984).
QSplitter* sideBySide(CTools* tools) {
    for (QSplitter* s : tools->findChildren<QSplitter*>())
        if (s->orientation() == Qt::Horizontal) return s;
    return nullptr;
}

CSrchWin& shownResults(WiredProgram& p) {
    p.frame()->OnShowSearchResults();
    QApplication::processEvents();
    return *p.frame()->search()->Results();
}

CMolhaq* shownAppendices(WiredProgram& p) {
    p.frame()->OnCommand(kAppendices);
    QApplication::processEvents();
    return p.frame()->findChild<CMolhaq*>("CMolhaq");
}

// What the settings file holds after its fields.
std::string settingsTail(const WiredProgram& p) {
    const std::string bytes = vlm::test::readFile(p.userFile(vlm::entry::kSettings));
    vlm::SettingsValues values;
    const vlm::SettingsReadResult read = vlm::parseSettings(bytes, values);
    EXPECT_EQ(read.state, vlm::SettingsParse::Complete);
    return bytes.substr(read.end);
}

}  // namespace

// Tools -> Rulings (Ctrl+S), the bar between the subjects and the questions
// dragged, the bar under the questions too, Exit, a new start, Ctrl+S: both
// bars are where they were left; the same for the Tools page's splitter,
// for the results window and the appendices dialog moved and sized, and
// again after a start that did not show them.
TEST(LayoutRecordsE2E, SplittersAndPlacementsComeBackAfterExit) {
    for (const char* language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        CAhkTree* rulings = shownRulings(p);
        ASSERT_TRUE(rulings && rulings->isVisible());
        const int before = rulings->vertBar()->Position();
        const int subjectsBar = dragBar(rulings->vertBar(), 100);
        ASSERT_NE(subjectsBar, before) << "the drag moved the bar";
        const int questionsBar = dragBar(rulings->horzBar(), 40);
        // The subjects' bar is kept from the edge the interface reads from.
        const int subjectsKept = std::string(language) == "english"
                                     ? subjectsBar
                                     : rulings->width() - rulings->vertBar()->geometry().right() - 1;

        CTools* tools = shownTools(p);
        QSplitter* toolsSplitter = sideBySide(tools);
        ASSERT_TRUE(toolsSplitter);
        const int toolsPane = toolsSplitter->sizes().front();
        QWidget* handle = toolsSplitter->handle(1);
        const int step = toolsSplitter->layoutDirection() == Qt::RightToLeft ? -50 : 50;
        drag(handle, handle->rect().center(), handle->rect().center() + QPoint(step, 0));
        const int toolsPaneMoved = toolsSplitter->sizes().front();
        ASSERT_NE(toolsPaneMoved, toolsPane) << "the drag moved the Tools page's splitter";

        CSrchWin& results = shownResults(p);
        const QRect resultsPlace(70, 60, 860, 470);
        results.setGeometry(resultsPlace);
        CMolhaq* appendices = shownAppendices(p);
        ASSERT_TRUE(appendices);
        const QRect appendicesPlace(120, 90, 580, 400);
        appendices->setGeometry(appendicesPlace);
        QApplication::processEvents();

        // Exit; the file holds the records in the order the windows are
        // made: the appendices dialog, the results window, the help window
        // and the help tip; the Subject, Aqaed and Ahkam sheets; the rulings
        // tree's two bars and the rulings cards' bar; the Book sheet; the
        // commentary, tools and comments pages' bars.
        p.frame()->close();
        p.program->End();
        const std::string tail = settingsTail(p);
        ASSERT_EQ(tail.size(), 8 * vlm::controls::PlacementRecord::kSize + 7 * 4);
        for (const std::size_t at : {0u, 44u, 88u, 132u, 176u, 220u, 264u, 320u})
            EXPECT_EQ(vlm::LeReader(tail, at).u32(), 44u) << "placement at " << at;
        const auto rect = [&](std::size_t at) {
            const auto r = vlm::controls::PlacementRecord::parse(tail, at);
            return QRect(QPoint(r->left, r->top), QPoint(r->right - 1, r->bottom - 1));
        };
        EXPECT_EQ(rect(0), appendicesPlace);
        EXPECT_EQ(rect(44), resultsPlace);
        EXPECT_EQ(static_cast<int>(vlm::LeReader(tail, 308).u32()), questionsBar);
        EXPECT_EQ(static_cast<int>(vlm::LeReader(tail, 312).u32()), subjectsKept);

        for (const bool shownBefore : {true, false}) {
            SCOPED_TRACE(shownBefore ? "after a run that showed them" : "after a run that did not");
            ASSERT_TRUE(p.Restart());
            CAhkTree* again = shownRulings(p);
            QApplication::processEvents();
            EXPECT_EQ(again->vertBar()->Position(), subjectsBar);
            EXPECT_EQ(again->horzBar()->Position(), questionsBar);
            if (shownBefore)
                EXPECT_TRUE(vlm::test::saveScreenshot(p.frame()->AhkamDock(), QStringLiteral("rulings_bar_kept_%1.png").arg(language)));
            EXPECT_EQ(sideBySide(shownTools(p))->sizes().front(), toolsPaneMoved);
            CSrchWin& resultsAgain = shownResults(p);
            EXPECT_EQ(resultsAgain.geometry(), resultsPlace);
            CMolhaq* dialog = shownAppendices(p);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->geometry(), appendicesPlace);
            if (!shownBefore) continue;
            // The next run shows none of them: each keeps what it was given.
            for (QWidget* w : {static_cast<QWidget*>(p.frame()->AhkamDock()), static_cast<QWidget*>(p.frame()->ToolsDock()),
                               static_cast<QWidget*>(&resultsAgain), static_cast<QWidget*>(dialog)})
                w->hide();
            ASSERT_TRUE(p.Restart());
            ASSERT_FALSE(p.frame()->AhkamDock()->isVisible());
            ASSERT_FALSE(p.frame()->ToolsDock()->isVisible());
        }

        // A tail cut inside a record, or one whose first placement is no
        // placement: the start goes on, the records before the fault are
        // used and the windows from there on take their defaults.
        p.frame()->close();
        p.program->End();
        const std::string path = p.userFile(vlm::entry::kSettings);
        const std::string last = settingsTail(p);
        const std::string fields = vlm::test::readFile(path).substr(0, vlm::test::readFile(path).size() - last.size());
        std::string notAPlacement = last;
        notAPlacement[0] = '\x2C';
        notAPlacement[1] = '\x01';
        const struct {
            std::string tail;
            bool resultsKept;
        } damaged[] = {{last.substr(0, 100), true}, {last.substr(0, 310), true}, {notAPlacement, false}};
        for (const auto& c : damaged) {
            SCOPED_TRACE(c.tail.size());
            vlm::test::writeFile(path, fields + c.tail);
            ASSERT_TRUE(p.Restart());
            // The default place, give or take the rounding of the first layout.
            EXPECT_NEAR(shownRulings(p)->vertBar()->Position(), before, 2);
            EXPECT_EQ(shownResults(p).geometry() == resultsPlace, c.resultsKept);
            p.frame()->close();
            p.program->End();
        }
    }
}
