// The splitters the user moves in the search-results window and the
// appendices dialog come back where they were left after a restart of the
// wired program.
#include "app/core/command_numbers.h"
#include "controls/ui/list_ctrl_ex.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/molhaq.h"
#include "search/ui/splitter_bar.h"
#include "search/ui/srch_win.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "search/ui/search_session.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>

#include <gtest/gtest.h>

using namespace vlm::command;

namespace {

using vlm::test::WiredProgram;

// A press, moves and a release on w with the left button, in w's coordinates.
void drag(QWidget* w, QPoint from, const std::vector<QPoint>& through) {
    // Each event carries the point both in w's coordinates and mapped to global ones, so a handler
    // reading either sees the same spot; button is the one that changed, buttons those still held
    // after the event.
    const auto send = [w](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Every move reports the left button as held, as a real drag does; a move with no button held
    // would be plain hover.
    for (const QPoint& p : through) send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    // The release lands on the last point of through, so through must hold at least one point;
    // processEvents then lets queued layout work finish before the caller reads geometry.
    send(QEvent::MouseButtonRelease, through.back(), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

CSrchWin& shownResults(WiredProgram& p) {
    p.frame()->OnShowSearchResults();
    // Pending events run here so the window is laid out before its splitter and book list are
    // read.
    QApplication::processEvents();
    return *p.frame()->search()->Results();
}

CMolhaq* shownAppendices(WiredProgram& p) {
    p.frame()->OnCommand(kAppendices);
    QApplication::processEvents();
    // The dialog is looked up by object name among the frame's descendants; a null result means it
    // was not found, which the tests assert against.
    return p.frame()->findChild<CMolhaq*>("CMolhaq");
}

}  // namespace

TEST(SplitterMemoryE2E, TheResultsBarComesBackAfterARestart) {
    for (const char* language : {"arabic", "english"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        CSrchWin& w = shownResults(p);
        ASSERT_TRUE(w.isVisible());
        QWidget* bar = w.Splitter();
        const int before = bar->geometry().top();
        // The press is 3 pixels into the bar, and the two moves go 20 and then 40 pixels below it,
        // so the bar should end lower than it started.
        drag(bar, {bar->width() / 2, 3}, {{bar->width() / 2, 23}, {bar->width() / 2, 43}});
        const int moved = bar->geometry().top();
        ASSERT_GT(moved, before) << "the drag moved the bar";
        // The book list's height is taken after the drag, to check that the restart restores the
        // room the drag gave it.
        const int bookListHeight = w.BookList()->height();

        ASSERT_TRUE(p.Restart()) << "restart";
        CSrchWin& again = shownResults(p);
        EXPECT_EQ(again.Splitter()->geometry().top(), moved);
        EXPECT_EQ(again.BookList()->height(), bookListHeight) << "the book list keeps the room it was given";
        EXPECT_TRUE(vlm::test::saveScreenshot(&again, QStringLiteral("results_bar_kept_%1.png").arg(language)));

        // Closed unseen, the window keeps the position it was given.
        ASSERT_TRUE(p.Restart()) << "second restart";
        // The session started by the previous restart never shows the window, so this restart
        // checks that closing it unseen still keeps the position.
        ASSERT_TRUE(p.Restart()) << "third restart";
        EXPECT_EQ(shownResults(p).Splitter()->geometry().top(), moved);
    }
}

TEST(SplitterMemoryE2E, TheAppendicesSplitterComesBackAfterARestart) {
    for (const char* language : {"arabic", "english"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        CMolhaq* dialog = shownAppendices(p);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        auto* splitter = dialog->findChild<QSplitter*>("Control1984");
        ASSERT_NE(splitter, nullptr);
        const int before = splitter->sizes().front();
        // The handle moves along the direction of the layout.
        QWidget* handle = splitter->handle(1);
        // With step at 60, the moves go 30 and then 60 pixels to the right of the handle's centre,
        // or to the left in a right-to-left layout.
        const int step = splitter->layoutDirection() == Qt::RightToLeft ? -60 : 60;
        const QPoint middle = handle->rect().center();
        drag(handle, middle, {middle + QPoint(step / 2, 0), middle + QPoint(step, 0)});
        const int moved = splitter->sizes().front();
        // Only a change is required, not its amount.
        ASSERT_NE(moved, before) << "the drag moved the splitter";

        ASSERT_TRUE(p.Restart()) << "restart";
        CMolhaq* again = shownAppendices(p);
        ASSERT_NE(again, nullptr);
        auto* kept = again->findChild<QSplitter*>("Control1984");
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->sizes().front(), moved);
        EXPECT_TRUE(vlm::test::saveScreenshot(again, QStringLiteral("appendices_splitter_kept_%1.png").arg(language)));
    }
}
