// Exit, a restart and a logout end the run whatever windows are open: the
// close steps write the user's files, every window goes and the event loop
// of Run ends, so main returns and the process with it.
#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/main_frame_interface.h"
#include "app/core/message_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/sel_edit.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "platform/termination_signal.h"
#include "program/program.h"
#include "program/program_close.h"
#include "search/ui/srch_win.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/test_library.h"
#include "search/ui/search_session.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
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
    std::vector<vlm::AskRequest> asked;
};

// When a test acts on the running program: before Start, inside Start before
// the frame is made (after the library's checks), inside Start as the frame
// shows (the moment a later start hears "ready"), or in the event loop.
enum class Moment { BeforeStart, StartBeforeFrame, StartFrameShown, AfterStart };

const char* momentName(Moment m) {
    switch (m) {
    case Moment::BeforeStart: return "before the start";
    case Moment::StartBeforeFrame: return "during the start, before the frame";
    case Moment::StartFrameShown: return "during the start, as the frame shows";
    case Moment::AfterStart: return "after the start";
    }
    return "";
}

// Calls back once, when the watched window shows.
class ShowWatch : public QObject {
public:
    explicit ShowWatch(std::function<void()> shown) : m_shown(std::move(shown)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && m_shown) std::exchange(m_shown, {})();
        return false;
    }

private:
    std::function<void()> m_shown;
};

// Answers as the scripted asker does, after letting the events through that
// a message box's own loop lets through while it waits for the user.
class LoopingAsker : public vlm::ScriptedAsker {
public:
    int ask(const vlm::AskRequest& request) override {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) QCoreApplication::processEvents();
        return ScriptedAsker::ask(request);
    }
};

struct RunSetup {
    Moment moment = Moment::AfterStart;
    // The questions wait in a loop of their own, as on the screen.
    bool questionsLoop = false;
    // Runs on the program before Run, on the library it was built over.
    std::function<void(Program&)> prepare;
    int watchdogMs = 90000;
};

// Runs the program over a fresh library through Run, as main does (with the
// termination signal closing it from the start on, as main wires it); act
// runs at the moment the setup names.
RunEnd runUntilEnd(const std::string& language, const std::function<void(Program&)>& act, const RunSetup& setup = {}) {
    RunEnd end;
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), language);
    vlm::ScriptedAsker scripted(std::vector<int>{});
    LoopingAsker looping;
    vlm::ScriptedAsker& asker = setup.questionsLoop ? looping : scripted;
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
    if (setup.prepare) setup.prepare(*program);

    bool acted = false;
    const auto actOnce = [&] {
        if (acted) return;
        acted = true;
        act(*program);
    };
    vlm::StartupSteps& steps = program->app().m_steps;
    ShowWatch showWatch(actOnce);
    switch (setup.moment) {
    case Moment::BeforeStart: break;
    case Moment::StartBeforeFrame:
        steps.ReadBookTables = [actOnce, read = steps.ReadBookTables] {
            const bool ok = !read || read();
            actOnce();
            return ok;
        };
        break;
    case Moment::StartFrameShown:
        steps.CreateMainFrame = [&showWatch, make = steps.CreateMainFrame] {
            vlm::MainFrameInterface* made = make();
            if (auto* frame = dynamic_cast<QWidget*>(made)) frame->installEventFilter(&showWatch);
            return made;
        };
        break;
    case Moment::AfterStart: break;
    }
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CMainFrame* frame = program->frame();
        if (setup.moment != Moment::AfterStart || !frame || !frame->isVisible()) return;
        actOnce();
    });
    poll.start();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        end.timedOut = true;
        QCoreApplication::exit(kTimedOut);
    });
    watchdog.start(setup.watchdogMs);

    vlm::onTerminationSignal([&program] { vlm::program::CloseProgram(*program); });
    if (setup.moment == Moment::BeforeStart) actOnce();
    end.code = program->Run();
    vlm::onTerminationSignal({});
    poll.stop();
    watchdog.stop();
    EXPECT_TRUE(acted) << "the moment came";
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) end.leftOpen.push_back(w->metaObject()->className());
    std::error_code ec;
    end.settingsWritten = std::filesystem::last_write_time(settings, ec) >= before && !ec;
    end.restart = program->RestartRequested();
    end.asked = asker.asked();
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

// A later start's close request, a logout's SIGTERM and the frame's close box
// at each moment of the start: the start runs to its end, the close steps
// run once, and the run ends (no event loop left running behind a hidden
// frame, holding the library's lock).
TEST(ProgramEndE2e, ACloseAtEachMomentOfTheStartEndsTheRun) {
    struct Kind {
        const char* what;
        bool needsFrame;
        std::function<void(Program&)> request;
    };
    const Kind kinds[] = {
        {"the single-instance close request", false, [](Program& p) { vlm::program::CloseProgram(p); }},
        // The signal reaches the GUI thread the next time the start lets events through.
        {"SIGTERM", false,
         [](Program&) {
             ::kill(::getpid(), SIGTERM);
             QCoreApplication::processEvents();
         }},
        {"the frame's close box", true, [](Program& p) { p.frame()->close(); }},
    };
    for (const Moment moment : {Moment::BeforeStart, Moment::StartBeforeFrame, Moment::StartFrameShown, Moment::AfterStart}) {
        for (const Kind& kind : kinds) {
            if (kind.needsFrame && (moment == Moment::BeforeStart || moment == Moment::StartBeforeFrame)) continue;
            const std::string what = std::string(kind.what) + " " + momentName(moment);
            SCOPED_TRACE(what);
            RunSetup setup;
            setup.moment = moment;
            setup.watchdogMs = 60000;
            const RunEnd end = runUntilEnd("english", kind.request, setup);
            expectEnded(end, what);
            EXPECT_TRUE(end.asked.empty()) << what << ": message " << (end.asked.empty() ? 0 : end.asked[0].number);
        }
    }
}

namespace {

void growTo(const std::string& path, std::uintmax_t size) { std::filesystem::resize_file(path, size); }

void flipBytes(const std::string& path, std::uint64_t at, int count) {
    std::string bytes = vlm::test::readFile(path);
    for (int k = 0; k < count && at + static_cast<std::uint64_t>(k) < bytes.size(); ++k)
        bytes[static_cast<std::size_t>(at) + static_cast<std::size_t>(k)] ^= 0x5a;
    vlm::test::writeFile(path, bytes);
}

// Each part of the book (main text, commentary, footnotes) that has text,
// damaged in the middle of its coded block; how many were.
int damageBookText(Cvlm1App& app, int book) {
    int damaged = 0;
    for (int part = 0; part < 3; ++part) {
        const int r = app.RecordIndex(book, part);
        if (r < 0 || app.g_aAllBookInf2[static_cast<std::size_t>(r)] == 0) continue;
        const std::uint64_t at = app.g_aAllBookInf[static_cast<std::size_t>(r)].offset +
                                 app.g_aAllBookInf2[static_cast<std::size_t>(r)] / 2;
        flipBytes(app.FilePath(vlm::entry::kBookText), at, 8);
        ++damaged;
    }
    return damaged;
}

// The start reopens a window of book at the saved place (as if it was open at the last Exit).
void reopenAtStart(Program& p, int book) {
    vlm::StartupSteps& steps = p.app().m_steps;
    steps.ReadDictionaryHeader = [&p, book, read = steps.ReadDictionaryHeader] {
        WindowRecord w;
        w.book = book;
        w.placement.length = vlm::WindowPlacement::kSize;
        w.placement.showCmd = vlm::WindowPlacement::kShowNormal;
        w.placement.right = 400;
        w.placement.bottom = 300;
        p.app().m_settings.g_pSavedWindows = {w};
        p.app().m_settings.g_nActiveBook = book;
        return !read || read();
    };
}

}  // namespace

// A library file found damaged at any moment of the run: message 5 names it
// once, whatever else reads it on the way out, and the run ends.
TEST(ProgramEndE2e, ADamagedLibraryFileAtEachMomentIsNamedOnceAndEndsTheRun) {
    constexpr std::uintmax_t kFourGiB = 4ull << 30;
    constexpr int kBook = 2;
    struct Case {
        const char* what;
        Moment moment;
        int entry;  // the file named
        std::function<void(Program&)> prepare;
        std::function<void(Program&)> act;
        bool frameMade;  // the close steps ran
    };
    const Case cases[] = {
        {"groups grown to 4 GiB, read as the frame is made", Moment::StartBeforeFrame, vlm::entry::kGroupNamesEnglish, {},
         [](Program& p) { growTo(p.app().FilePath(vlm::entry::kGroupNamesEnglish), kFourGiB); }, false},
        {"beliefs tree grown to 4 GiB, read as the frame is made", Moment::StartBeforeFrame,
         vlm::entry::kBeliefsTreeEnglish, {},
         [](Program& p) { growTo(p.app().FilePath(vlm::entry::kBeliefsTreeEnglish), kFourGiB); }, true},
        // Each of the window's three views finds its part damaged.
        {"book text damaged, its window reopened by the start", Moment::StartBeforeFrame, vlm::entry::kBookText,
         [](Program& p) { reopenAtStart(p, kBook); },
         [](Program& p) { EXPECT_GE(damageBookText(p.app(), kBook), 2) << "the book has notes"; }, true},
        {"book text damaged, its window opened after the start", Moment::AfterStart, vlm::entry::kBookText, {},
         [](Program& p) {
             EXPECT_GE(damageBookText(p.app(), kBook), 2) << "the book has notes";
             p.frame()->OpenBookWindowAt(kBook);
         },
         true},
        {"book tables cut in half, a book opened after the start", Moment::AfterStart, vlm::entry::kBooksInf, {},
         [](Program& p) {
             const std::string tables = p.app().FilePath(vlm::entry::kBooksInf);
             growTo(tables, std::filesystem::file_size(tables) / 2);
             p.frame()->OpenBookWindowAt(p.app().g_nLibraryBooks);
         },
         true},
        {"beliefs tree cut short, read by both its sheets after the start", Moment::AfterStart,
         vlm::entry::kBeliefsTreeEnglish, {},
         [](Program& p) {
             vlm::test::writeFile(p.app().FilePath(vlm::entry::kBeliefsTreeEnglish), std::string("\x05\x00\x00\x00short", 9));
             p.frame()->OnCommand(kAqaedSheet);
             p.frame()->OnCommand(kRangeSheet);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunSetup setup;
        setup.moment = c.moment;
        setup.prepare = c.prepare;
        setup.questionsLoop = true;
        setup.watchdogMs = 60000;
        std::string named;
        const RunEnd end = runUntilEnd("english", [&](Program& p) {
            named = p.app().FilePath(c.entry);
            c.act(p);
        }, setup);
        EXPECT_FALSE(end.timedOut) << c.what << ": the run went on after the message";
        EXPECT_EQ(end.asked.size(), 1u) << c.what << ": first message "
                                        << (end.asked.empty() ? 0 : end.asked[0].number) << ", last "
                                        << (end.asked.empty() ? 0 : end.asked.back().number);
        if (!end.asked.empty()) {
            EXPECT_EQ(end.asked[0].number, vlm::message::kLibraryFileDamaged);
            EXPECT_EQ(end.asked[0].shownName, named);
        }
        EXPECT_TRUE(end.leftOpen.empty()) << c.what << ": " << (end.leftOpen.empty() ? "" : end.leftOpen.front())
                                          << " is still shown";
        EXPECT_EQ(end.settingsWritten, c.frameMade) << c.what << ": the close steps ran with the frame";
    }
}
