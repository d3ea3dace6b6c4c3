// Dialogs open where they were last, or the first time centred on the main
// window, the same at every opening; the book text behind them stays painted.
#include "app/core/command_numbers.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/sel_edit.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "search/ui/srch_win.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/wait_for.h"
#include "tests/support/ink.h"
#include "search/ui/search_session.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace vlm::command;

namespace {

using vlm::test::WiredProgram;


void settle(int ms = 200) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents();
}

// Runs command; while the modal window it opens is up, whileUp runs on it,
// then the window is cancelled. The window's frame rectangle as it showed.
QRect openModal(CMainFrame& frame, std::uint32_t command, const std::function<void(QWidget&)>& whileUp = {}) {
    QRect shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        poll.stop();
        shown = modal->frameGeometry();
        if (whileUp) whileUp(*modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else modal->hide();
    });
    poll.start();
    frame.OnCommand(command);
    poll.stop();
    return shown;
}

// The rows of an image that hold ink, from row `from` down.
std::vector<bool> inkRows(const QImage& image, int from) {
    std::vector<bool> rows;
    for (int y = from; y < image.height(); ++y)
        rows.push_back(vlm::test::inkIn(image, QRect(0, y, image.width(), 1)).any());
    return rows;
}

CStudy* openBook(WiredProgram& p, int book) {
    p.frame()->resize(1280, 900);
    p.app().OpenBookAt(book, 0, 0, 0, 1);
    if (!vlm::test::waitFor([&] { return p.frame()->ActiveBookFrame() != nullptr; })) return nullptr;
    CSplitfrm* window = p.frame()->ActiveBookFrame();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->showMaximized();
    settle();
    return window->MainView();
}

}  // namespace

// The search dialog, the Range sheet and the Options sheet (the sheets are
// made anew at each opening): centred on the main window, and at the same
// place the second time.
TEST(DialogPlacesE2e, AModalDialogOpensCentredOnTheMainWindowEachTime) {
    for (const char* language : {"arabic", "english"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        p.frame()->showNormal();
        p.frame()->setGeometry(30, 40, 700, 520);
        settle();
        const QPoint middle = p.frame()->frameGeometry().center();
        const QRect screen = p.frame()->screen()->availableGeometry();
        for (const std::uint32_t command : {kSearch, kRangeSheet, kOptions}) {
            const QRect first = openModal(*p.frame(), command);
            const QRect second = openModal(*p.frame(), command);
            ASSERT_TRUE(first.isValid()) << language << " " << command;
            EXPECT_EQ(second, first) << language << " " << command << ": the same place at the second opening";
            // Centred on the main window, as far as the screen lets it.
            QRect centred(QPoint(), first.size());
            centred.moveCenter(middle);
            centred.moveLeft(std::max(screen.left(), std::min(centred.left(), screen.right() + 1 - centred.width())));
            centred.moveTop(std::max(screen.top(), std::min(centred.top(), screen.bottom() + 1 - centred.height())));
            EXPECT_LE((first.topLeft() - centred.topLeft()).manhattanLength(), 1)
                << language << " " << command << ": at " << first.x() << "," << first.y() << ", centred "
                << centred.x() << "," << centred.y();
        }
    }
}

// A dialog the user moved opens where it was left; the results window keeps
// its place when the after-export dialog over it closes and when it is
// shown again.
TEST(DialogPlacesE2e, AWindowOpensWhereItWasLast) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    p.frame()->showNormal();
    p.frame()->setGeometry(60, 70, 1100, 760);
    settle();
    const QPoint moved(90, 110);
    openModal(*p.frame(), kSearch, [&](QWidget& dialog) { dialog.move(moved); });
    EXPECT_EQ(openModal(*p.frame(), kSearch).topLeft(), moved) << "the search dialog where the user left it";

    CSrchWin& results = *p.frame()->search()->Results();
    results.RestoreWindowState();
    results.show();
    settle();
    const QRect shown = results.frameGeometry();
    const std::string path = p.folder.file("exported.txt");
    vlm::test::writeFile(path, "exported");
    vlm::test::whenModal<CSelEdit>([](CSelEdit& dialog) { dialog.reject(); });
    vlm::controls::listDialogs().ShowExportedFile(path);
    settle();
    EXPECT_EQ(results.frameGeometry(), shown) << "after the export dialog closed";
    results.hide();
    results.RestoreWindowState();
    results.show();
    settle();
    EXPECT_EQ(results.frameGeometry(), shown) << "shown again";
    results.hide();
}

// Behind the search dialog, the Range sheet and the results window the book
// text is painted as before: every line keeps its ink (the caret's line, at
// the top, may lose the caret with the focus).
TEST(DialogPlacesE2e, TheBookTextStaysPaintedWhileADialogIsUp) {
    for (const char* language : {"arabic", "english"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        CStudy* view = openBook(p, 1);
        ASSERT_TRUE(view) << language;
        const QImage before = view->grab().toImage();
        const int from = view->height() / 8;
        const std::vector<bool> lines = inkRows(before, from);
        ASSERT_GT(std::count(lines.begin(), lines.end(), true), view->height() / 4) << language << ": text shows";
        const auto expectPainted = [&](const char* what) {
            view->repaint();
            EXPECT_EQ(inkRows(view->grab().toImage(), from), lines) << language << ": " << what;
        };
        openModal(*p.frame(), kSearch, [&](QWidget&) { expectPainted("the search dialog"); });
        openModal(*p.frame(), kRangeSheet, [&](QWidget&) { expectPainted("the Range sheet"); });
        p.frame()->search()->Results()->RestoreWindowState();
        p.frame()->search()->Results()->show();
        QApplication::setActiveWindow(p.frame()->search()->Results());
        settle();
        expectPainted("the results window");
        p.frame()->search()->Results()->hide();
    }
}
