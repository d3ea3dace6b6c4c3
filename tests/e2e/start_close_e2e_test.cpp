// A close that is not the user's answer decides nothing for the user: a later
// start's close request or a logout's SIGTERM while the start asks or is
// about to ask. The program runs with its own dialogs (nothing answers from a
// script), so a box shown after the close would wait for a user who is gone.
#include "app/core/ccrc.h"
#include "app/core/data_file_entries.h"
#include "app/core/safe_write.h"
#include "app/ui/check_crc.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/image_button_with_style.h"
#include "frame/ui/emer_exit.h"
#include "frame/ui/main_frame.h"
#include "notes/core/comment_file.h"
#include "platform/system_message.h"
#include "platform/termination_signal.h"
#include "program/program.h"
#include "program/program_close.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/test_library.h"
#include "tools/builder/library_builder.h"

#include <QApplication>
#include <QWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using vlm::program::Program;

struct CloseKind {
    const char* what;
    void (*send)(Program&);
};

const CloseKind kCloses[] = {
    {"the single-instance close request", [](Program& p) { vlm::program::CloseProgram(p); }},
    // As main wires it, the signal reaches the GUI thread when events go through.
    {"SIGTERM",
     [](Program&) {
         ::kill(::getpid(), SIGTERM);
         QCoreApplication::processEvents();
     }},
};

// What a run showed: every modal window but the restore question (which the
// cases answer or close), and it goes again at once, so that a box that would
// wait for the user cannot hold the run; and whether the case sent a close.
class BoxWatch : public QObject {
public:
    bool closeSent = false;
    std::vector<std::string> shown;
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && window && window->isWindow() && window->isModal() &&
            !qobject_cast<CEmerExit*>(window)) {
            shown.push_back(std::string(window->metaObject()->className()) + (closeSent ? " after the close" : ""));
            QTimer::singleShot(0, window, [window] { window->hide(); });
        }
        return false;
    }
};

struct DialogRun {
    bool timedOut = false;
    int code = -1;
    bool frameShown = false;
    std::vector<std::string> boxes;
};

// Runs the program over the library in folder through Run, as main does, with
// its own dialogs and the termination signal closing it. arm runs before the
// start and sets up what the case does; a run the case did not close is
// closed as Exit does once its main window is up. A run still going after
// watchdogMs is ended and counts as timed out.
DialogRun runWithDialogs(const std::string& folder, const std::function<void(Program&, BoxWatch&)>& arm,
                         int watchdogMs = 90000) {
    DialogRun run;
    vlm::program::ProgramOptions options;
    options.folder = folder;
    auto program = vlm::program::BuildProgram(options);
    if (!program) {
        ADD_FAILURE() << "the program was not built";
        return run;
    }
    BoxWatch watch;
    qApp->installEventFilter(&watch);
    arm(*program, watch);
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CMainFrame* frame = program->frame();
        if (!frame || !frame->isVisible()) return;
        run.frameShown = true;
        if (watch.closeSent) return;
        watch.closeSent = true;
        vlm::program::CloseProgram(*program);
    });
    poll.start();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        run.timedOut = true;
        QCoreApplication::exit(99);
    });
    watchdog.start(watchdogMs);
    vlm::onTerminationSignal([&program] { vlm::program::CloseProgram(*program); });
    run.code = program->Run();
    vlm::onTerminationSignal({});
    poll.stop();
    watchdog.stop();
    qApp->removeEventFilter(&watch);
    run.boxes = watch.shown;
    program.reset();
    // The dialogs' wiring leaves its system message hook behind.
    vlm::setSystemMessageHook({});
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    return run;
}

// Alt+F4 under a window manager reaches the program as the window system's
// close of the window, which Qt queues with the user's input. Qt's platform
// plugins queue it through this entry point, which has no public header.
bool queueWindowSystemClose(QWindow* window) {
    using QueueClose = bool (*)(QWindow*);
    static const auto queueClose = reinterpret_cast<QueueClose>(
        ::dlsym(RTLD_DEFAULT, "_ZN22QWindowSystemInterface16handleCloseEventINS_20AsynchronousDeliveryEEEbP7QWindow"));
    EXPECT_TRUE(queueClose) << "Qt's window-system close is not found";
    return queueClose && window && queueClose(window);
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += n + " ";
    return text;
}

// The library's files as the program names them.
struct LibraryFiles {
    explicit LibraryFiles(const std::string& folder) {
        Ccrc tables;
        EXPECT_TRUE(tables.GetFilenames(folder + "/Velmora2.ini"));
        comments = tables.FilePath(vlm::entry::kComments);
        writeState = tables.FilePath(vlm::entry::kWriteState);
        status = tables.FilePath(vlm::entry::kStatus);
        settings = tables.FilePath(vlm::entry::kSettings);
        stamp = tables.m_strMergeVersion;
        lastexit = tables.m_folders.lastexit;
        pathattach = tables.m_folders.pathattach;
        pathcoding = tables.m_folders.pathcoding;
        trace = tables.m_folders.pathtemp + "TempMem.Txt";
    }
    std::string comments, writeState, status, settings, stamp, lastexit, pathattach, pathcoding, trace;
};

}  // namespace

// A comment save cut short left F5010 half written with its write-state byte
// set; the start asks to restore it from its backup. A close request or
// SIGTERM while the question is up is no answer: the start ends there, the
// files and the byte stay as they were, and the next start asks again; OK
// there restores the comments.
TEST(StartCloseE2e, ACloseWhileTheRestoreQuestionIsUpLeavesItForTheNextStart) {
    for (const CloseKind& kind : kCloses) {
        SCOPED_TRACE(kind.what);
        vlm::test::TempFolder folder;
        vlm::test::buildTestLibrary(folder.path(), "arabic");
        const LibraryFiles files(folder.path());
        const std::string whole = vlm::notes::serializeCommentFile(
            {{2, 0, 0, 3, "a comment on the second book"}, {3, 0, 10, 5, "a comment on the third book"}}, files.stamp);
        const std::string half = whole.substr(0, whole.size() / 2);
        const std::string backup = vlm::backupPathFor(files.lastexit, files.comments);
        vlm::test::writeFile(backup, whole);
        vlm::test::writeFile(files.comments, half);
        std::string writeState(32, '\0');
        writeState[vlm::entry::kComments - 84] = 1;
        vlm::test::writeFile(files.writeState, writeState);

        bool asked = false;
        const DialogRun closed = runWithDialogs(folder.path(), [&](Program& p, BoxWatch& watch) {
            vlm::test::whenModal<CEmerExit>([&](CEmerExit&) {
                asked = true;
                watch.closeSent = true;
                kind.send(p);
            });
        });
        ASSERT_TRUE(asked) << "the restore question came";
        EXPECT_FALSE(closed.timedOut);
        EXPECT_EQ(closed.code, 0);
        EXPECT_FALSE(closed.frameShown) << "the start ended at the question";
        EXPECT_EQ(joined(closed.boxes), "");
        EXPECT_EQ(vlm::test::readFile(files.writeState), writeState) << "the byte stays for the next start";
        EXPECT_EQ(vlm::test::readFile(files.comments), half) << "nothing read or rewrote the comments";
        EXPECT_EQ(vlm::test::readFile(backup), whole) << "the backup is the whole copy still";

        std::vector<std::string> askedAgain;
        const DialogRun next = runWithDialogs(folder.path(), [&](Program&, BoxWatch&) {
            vlm::test::whenModal<CEmerExit>([&](CEmerExit& dialog) {
                askedAgain = dialog.m_astrPaths;
                dialog.m_pOk->click();
            });
        });
        EXPECT_EQ(askedAgain, std::vector<std::string>{files.comments}) << "the next start asks again";
        EXPECT_FALSE(next.timedOut);
        EXPECT_TRUE(next.frameShown);
        EXPECT_EQ(joined(next.boxes), "");
        EXPECT_EQ(vlm::test::readFile(files.comments), whole) << "OK restored the comments";
        EXPECT_EQ(vlm::test::readFile(files.writeState), std::string(32, '\0'));
    }
}

// The start that installs what the collection maker prepared counts the
// notes that went with their books in message 166. A close request or
// SIGTERM early in that start: the start runs to its end without a box, the
// message goes to the trace, and the close steps end the run.
TEST(StartCloseE2e, ACloseEarlyInTheInstallingStartShowsNoBoxAndEndsTheRun) {
    for (const CloseKind& kind : kCloses) {
        SCOPED_TRACE(kind.what);
        vlm::test::TempFolder folder;
        vlm::test::buildTestLibrary(folder.path(), "english");
        const LibraryFiles files(folder.path());
        // The maker made the same two books again; a comment was on a third
        // book of the collection it replaces, which the new one does not hold.
        const std::string data = files.pathcoding + "data/";
        fs::create_directories(data);
        for (const auto& e : fs::directory_iterator(files.pathattach))
            if (e.path().filename().string().rfind("add_F", 0) == 0) fs::copy_file(e.path(), data + e.path().filename().string());
        const auto L = static_cast<std::uint32_t>(vlm::builder::libraryCorpus(vlm::builder::BuildOptions{}).library.size());
        vlm::test::writeFile(files.comments, vlm::notes::serializeCommentFile({{2, 0, 0, 3, "on a library book"},
                                                                               {L + 1, 0, 0, 3, "on a kept book"},
                                                                               {L + 3, 0, 0, 3, "on a book that went"}},
                                                                              files.stamp));
        vlm::test::writeFile(files.status, std::string("\x00\x01", 2));

        bool sent = false;
        const DialogRun run = runWithDialogs(folder.path(), [&](Program& p, BoxWatch& watch) {
            vlm::StartupSteps& steps = p.app().m_steps;
            steps.InstallCollectionFiles = [&, &p = p, install = steps.InstallCollectionFiles] {
                sent = true;
                watch.closeSent = true;
                kind.send(p);
                return !install || install();
            };
        });
        ASSERT_TRUE(sent) << "the installing start ran";
        EXPECT_FALSE(run.timedOut) << "the run went on after the close";
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(joined(run.boxes), "") << "no box waited";
        EXPECT_EQ(vlm::test::readFile(files.status), std::string(2, '\0')) << "the collection is installed";
        const std::string trace = vlm::test::readFile(files.trace);
        EXPECT_NE(trace.find("message 166"), std::string::npos) << "what it would have said is in the trace";
        const auto kept = vlm::notes::parseCommentFile(vlm::test::readFile(files.comments));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->size(), 2u) << "the comment on the book that went went, the others stayed";
    }
}

// Alt+F4 or the close box on the splash while the start runs closes the
// program as the main window's close does: the start runs to its end, the
// close steps run, and the run ends (the main window does not stay up).
TEST(StartCloseE2e, ACloseOfTheSplashEndsTheStart) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "arabic");
    const LibraryFiles files(folder.path());
    const auto before = fs::file_time_type::clock::now();
    bool closed = false;
    const DialogRun run = runWithDialogs(folder.path(), [&](Program& p, BoxWatch& watch) {
        vlm::StartupSteps& steps = p.app().m_steps;
        steps.ReadLibraryFiles = [&, read = steps.ReadLibraryFiles] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* splash = qobject_cast<CCheckCrc*>(w); splash && splash->isVisible()) {
                    closed = true;
                    watch.closeSent = true;
                    splash->close();
                }
            return !read || read();
        };
    });
    ASSERT_TRUE(closed) << "the splash was up";
    EXPECT_FALSE(run.timedOut) << "the main window stayed up";
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(joined(run.boxes), "");
    std::error_code ec;
    EXPECT_GE(fs::last_write_time(files.settings, ec), before) << "the close steps wrote the settings";
}

// Alt+F4 on the splash under a window manager while the start waits (here
// on its library files, as on a slow disk): the window system's close waits
// in the queue with the user's input, which the start does not take. It
// still ends the run once the start is over, as the main window's close does.
TEST(StartCloseE2e, AWindowManagersCloseOfTheSplashWhileTheStartWaitsEndsTheRun) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "arabic");
    const LibraryFiles files(folder.path());
    const auto before = fs::file_time_type::clock::now();
    bool queued = false;
    const DialogRun run = runWithDialogs(
        folder.path(),
        [&](Program& p, BoxWatch& watch) {
            vlm::StartupSteps& steps = p.app().m_steps;
            steps.ReadLibraryFiles = [&, read = steps.ReadLibraryFiles] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* splash = qobject_cast<CCheckCrc*>(w); splash && splash->isVisible() && !queued) {
                        queued = queueWindowSystemClose(splash->windowHandle());
                        watch.closeSent = queued;
                    }
                return !read || read();
            };
        },
        30000);
    ASSERT_TRUE(queued) << "the splash was up";
    EXPECT_FALSE(run.timedOut) << "the close was lost: the main window stayed up";
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(joined(run.boxes), "");
    std::error_code ec;
    EXPECT_GE(fs::last_write_time(files.settings, ec), before) << "the close steps wrote the settings";
}
