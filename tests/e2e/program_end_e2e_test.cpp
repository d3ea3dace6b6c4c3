// Exit, a restart and a logout end the run whatever windows are open: the
// close steps write the user's files, every window goes and the event loop
// of Run ends, so main returns and the process with it.
#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/sel_edit.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "program/program.h"
#include "program/program_close.h"
#include "search/ui/srch_win.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/test_library.h"
#include "search/ui/search_session.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

using namespace vlm::command;

namespace {

using vlm::program::Program;

constexpr int kTimedOut = 99;

struct RunEnd {
    int code = -1;
    bool timedOut = false;
    bool restart = false;
    bool settingsWritten = false;
    std::vector<std::string> leftOpen;  // class names of the windows still shown
};

// Runs the program over a fresh library through Run, as main does; once its
// main window shows, act runs inside the event loop.
RunEnd runUntilEnd(const std::string& language, const std::function<void(Program&)>& act) {
    RunEnd end;
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), language);
    vlm::ScriptedAsker asker(std::vector<int>{});
    vlm::program::ProgramOptions options;
    options.folder = folder.path();
    options.asker = &asker;
    auto program = vlm::program::BuildProgram(options);
    if (!program) {
        ADD_FAILURE() << "the program was not built";
        return end;
    }
    const std::string settings = program->app().FilePath(vlm::entry::kSettings);
    const auto before = std::filesystem::file_time_type::clock::now();

    bool acted = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CMainFrame* frame = program->frame();
        if (acted || !frame || !frame->isVisible()) return;
        acted = true;
        act(*program);
    });
    poll.start();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        end.timedOut = true;
        QCoreApplication::exit(kTimedOut);
    });
    watchdog.start(90000);

    end.code = program->Run();
    poll.stop();
    watchdog.stop();
    EXPECT_TRUE(acted) << "the main window showed";
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) end.leftOpen.push_back(w->metaObject()->className());
    std::error_code ec;
    end.settingsWritten = std::filesystem::last_write_time(settings, ec) >= before && !ec;
    end.restart = program->RestartRequested();
    // A window a test left behind goes before the next run.
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    return end;
}

void expectEnded(const RunEnd& end, const std::string& what) {
    EXPECT_FALSE(end.timedOut) << what << ": the event loop went on after the close";
    EXPECT_EQ(end.code, 0) << what;
    EXPECT_TRUE(end.leftOpen.empty()) << what << ": " << (end.leftOpen.empty() ? "" : end.leftOpen.front())
                                      << " is still shown";
    EXPECT_TRUE(end.settingsWritten) << what << ": the close steps wrote the settings";
}

}  // namespace

// Each kind of window that stays open beside the main window, left open at Exit.
TEST(ProgramEndE2e, ExitEndsTheRunWhateverWindowIsLeftOpen) {
    QPointer<QWidget> ownerless;
    struct Case {
        const char* what;
        std::function<void(CMainFrame&)> open;
    };
    const Case cases[] = {
        {"the search results window", [](CMainFrame& f) { f.search()->Results()->show(); }},
        {"the help window", [](CMainFrame& f) { f.OnCommand(kHelpWindow); }},
        {"the appendices window", [](CMainFrame& f) { f.OnCommand(kAppendices); }},
        // As the after-export window was once made when no window was active.
        {"a window with no owner",
         [&ownerless](CMainFrame&) {
             ownerless = new QWidget;
             ownerless->show();
         }},
    };
    for (const Case& c : cases) {
        const RunEnd end = runUntilEnd("arabic", [&c](Program& p) {
            int shownBefore = 0;
            for (QWidget* w : QApplication::topLevelWidgets()) shownBefore += w->isVisible() ? 1 : 0;
            c.open(*p.frame());
            QApplication::processEvents();
            int shown = 0;
            for (QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible() ? 1 : 0;
            EXPECT_GT(shown, shownBefore) << c.what << " opened";
            p.frame()->OnCommand(kExit);
        });
        expectEnded(end, c.what);
    }
    delete ownerless;
}

// The restart after an interface-language switch closes the same way, with
// the results window open; main then starts the new instance.
TEST(ProgramEndE2e, TheRestartEndsTheRunWithAWindowOpen) {
    const RunEnd end = runUntilEnd("english", [](Program& p) {
        p.frame()->search()->Results()->show();
        p.frame()->RestartProgram();
    });
    expectEnded(end, "the restart");
    EXPECT_TRUE(end.restart);
}

// A logout's SIGTERM while the after-export dialog waits for the user: the
// dialog goes, its caller returns, the close steps run and the run ends.
TEST(ProgramEndE2e, TheTerminationSignalEndsTheRunWithAModalDialogUp) {
    bool dialogShown = false;
    bool callerReturned = false;
    const RunEnd end = runUntilEnd("english", [&](Program& p) {
        const std::string path = p.app().m_folders.lastcomm + "exported.txt";
        vlm::test::whenModal<CSelEdit>([&](CSelEdit&) {
            dialogShown = true;
            ::kill(::getpid(), SIGTERM);
        });
        vlm::controls::listDialogs().ShowExportedFile(path);
        callerReturned = true;
    });
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(callerReturned);
    expectEnded(end, "SIGTERM");
}

// A later start's close request (the single-instance channel) with a window
// open ends the run the same way.
TEST(ProgramEndE2e, AStartsCloseRequestEndsTheRunWithAWindowOpen) {
    const RunEnd end = runUntilEnd("arabic", [](Program& p) {
        p.frame()->OnCommand(kHelpWindow);
        vlm::program::CloseProgram(p);
    });
    expectEnded(end, "the close request");
}
