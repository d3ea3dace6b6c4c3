// A disk that fills before Exit: the close tells in one message which files
// it could not write, and every file of the user keeps what it held.
#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "platform/screen_bound_message_box.h"
#include "platform/system_message.h"
#include "program/program_close.h"
#include "tests/e2e/book_window_opening.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace vlm::command;

namespace {

using vlm::test::WiredProgram;

// While it lives no file can grow past a few bytes, as on a full disk.
class FullDisk {
public:
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
};

// Every write of file fails as on a full file system from now on: its
// descriptor is one on the full device.
void fillUp(const CFileA& file) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    ASSERT_GE(::dup2(full, file.Descriptor()), 0);
    ::close(full);
}

// The user's read-write files (entries 84-115) that exist, with their bytes.
std::map<std::string, std::string> userFiles(const Cvlm1App& app) {
    std::map<std::string, std::string> files;
    for (int entry = 84; entry <= 115; ++entry) {
        const std::string path = app.FilePath(entry);
        if (!path.empty() && std::filesystem::is_regular_file(path)) files[path] = vlm::test::readFile(path);
    }
    return files;
}

}  // namespace

TEST(CloseWriteFailuresE2E, AFullDiskAtExitIsOneMessageAndLosesNothing) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    // The sheets shown once, so that their state files are kept too.
    for (const std::uint32_t command : {kAhkamSheet, kWords}) p.frame()->OnCommand(command);
    QApplication::processEvents();
    ASSERT_TRUE(p.Restart()) << "the first Exit wrote every file the close keeps";
    const auto before = userFiles(p.app());
    ASSERT_TRUE(before.count(p.userFile(vlm::entry::kSettings)));

    std::vector<std::string> messages;
    vlm::setSystemMessageHook([&](const std::string&, const std::string& text) { messages.push_back(text); });
    {
        FullDisk full;
        p.frame()->close();
        p.program->End();
    }
    vlm::setSystemMessageHook({});

    EXPECT_EQ(userFiles(p.app()), before) << "every file keeps what it held";
    EXPECT_TRUE(p.asker.asked().empty()) << "no question: no rewrite started";
    ASSERT_EQ(messages.size(), 1u) << "one message for the whole close";
    for (const int entry : {vlm::entry::kSettings, vlm::entry::kBarSettings, vlm::entry::kTextStyles,
                            vlm::entry::kDialogStyles})
        EXPECT_NE(messages[0].find(p.userFile(entry)), std::string::npos) << "names " << p.userFile(entry);
    EXPECT_NE(messages[0].find("keeps its old content"), std::string::npos) << messages[0];

    // The next start finds the files of the run before, whole.
    ASSERT_TRUE(p.Restart());
    EXPECT_TRUE(p.asker.asked().empty()) << "nothing to restore";
}

// Writes that fail from the moment a later start's close request (or a
// logout's signal) comes: the trace takes no line, nobody is asked, the
// close keeps every file of the user as it was and the run ends as any close
// does, with status 0.
TEST(CloseWriteFailuresE2E, ACloseRequestOnAFullDiskEndsTheRunAndLosesNothing) {
    WiredProgram first("english");
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(first.Restart()) << "the first Exit wrote every file the close keeps";
    first.frame()->close();
    first.program->End();
    const auto before = userFiles(first.app());
    first.program.reset();

    vlm::ScriptedAsker asker;
    vlm::program::ProgramOptions options;
    options.folder = first.folder.path();
    options.asker = &asker;
    const auto program = vlm::program::BuildProgram(options);
    ASSERT_TRUE(program);
    std::optional<FullDisk> full;
    bool closed = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CMainFrame* frame = program->frame();
        if (closed || !frame || !frame->isVisible()) return;
        closed = true;
        full.emplace();
        vlm::program::CloseProgram(*program);
    });
    poll.start();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(60000);
    const int code = program->Run();
    full.reset();
    poll.stop();
    watchdog.stop();

    ASSERT_TRUE(closed) << "the frame showed";
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(asker.asked().empty()) << "message " << asker.asked().front().number;
    EXPECT_EQ(userFiles(program->app()), before) << "every file keeps what it held";
}

// The trace's folder (a file system of its own) full at Exit: the trace is
// no file of the user's, so its lines go without a question and the close
// writes the settings as on any Exit: the book window left open is there
// again at the next start.
TEST(CloseWriteFailuresE2E, AnExitWithTheTraceFolderFullKeepsTheRunsSettings) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    constexpr int kBook = 1;
    ASSERT_TRUE(vlm::test::openBook(p, kBook));
    fillUp(p.app().TraceFile);
    p.frame()->close();
    p.program->End();
    EXPECT_TRUE(p.asker.asked().empty()) << "message " << p.asker.asked().front().number << " "
                                         << p.asker.asked().front().firstText;

    ASSERT_TRUE(p.Restart());
    vlm::test::waitFor([&] { return p.frame()->ActiveBookFrame() != nullptr; });
    ASSERT_TRUE(p.frame()->ActiveBookFrame()) << "the settings of the run before were written";
    EXPECT_EQ(p.frame()->ActiveBookFrame()->m_nBook, kBook);
}

// The close's message names each file it could not write as a path that
// reads left to right, its slashes at its own ends, also in the Arabic
// interface: each path is a left-to-right isolate in the text shown. The
// count of files is in the interface's digits.
TEST(CloseWriteFailuresE2E, TheClosesMessageShowsEachPathLeftToRight) {
    struct Case {
        const char* language;
        char16_t zero;
    };
    for (const Case& c : {Case{"arabic", u'\u0660'}, Case{"english", u'0'}}) {
        const char* language = c.language;
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(p.Restart()) << "the first Exit wrote the files the close keeps";
        std::vector<std::string> messages;
        std::string caption;
        std::vector<vlm::SystemIcon> icons;
        vlm::setSystemMessageHook([&](const std::string& title, const std::string& text, vlm::SystemIcon icon) {
            caption = title;
            messages.push_back(text);
            icons.push_back(icon);
        });
        {
            FullDisk full;
            p.frame()->close();
            p.program->End();
        }
        vlm::setSystemMessageHook({});
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(icons[0], vlm::SystemIcon::Warning) << "the files keep their old content: a warning";
        const QString told = QString::fromStdString(messages[0]);
        for (const int entry : {vlm::entry::kSettings, vlm::entry::kTextStyles}) {
            const QString path = QString::fromStdString(p.userFile(entry));
            EXPECT_TRUE(told.contains(QChar(0x2066) + path + QChar(0x2069))) << messages[0];
        }
        EXPECT_FALSE(told.contains(QChar(0x200E))) << "no bare mark is left: " << messages[0];
        const QString countLine = told.section(QStringLiteral("\n\n"), 0, 0);
        QString count = QString::number(told.count(QStringLiteral("\n\n")));
        for (QChar& digit : count) digit = QChar(static_cast<char16_t>(c.zero + (digit.unicode() - u'0')));
        EXPECT_TRUE(countLine.contains(count)) << countLine.toStdString();
        if (c.zero != u'0') {
            EXPECT_FALSE(countLine.contains(QRegularExpression(QStringLiteral("[0-9]")))) << countLine.toStdString();
        }
        // The box as the system shows it, to look at.
        vlm::ScreenBoundMessageBox box(vlm::ScreenBoundMessageBox::Icon::Warning, QString::fromStdString(caption), told);
        box.show();
        QApplication::processEvents();
        EXPECT_TRUE(vlm::test::saveScreenshot(&box, QStringLiteral("close_write_failures_%1.png").arg(language)));
    }
}

// A book tree state of 4 GiB (sparse here) is named by the start that
// refuses it; the close then writes the state anew with no word about a
// backup, and the next start finds a state it reads.
TEST(CloseWriteFailuresE2E, ARefusedTreeStateIsWrittenAnewAtTheClose) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    const std::string path = p.userFile(vlm::entry::kBookTreeState);
    { std::ofstream(path, std::ios::binary | std::ios::trunc); }
    std::filesystem::resize_file(path, 4ull << 30);
    const auto namingIt = [&](std::size_t from) {
        int named = 0;
        for (std::size_t k = from; k < p.asker.asked().size(); ++k)
            if (p.asker.asked()[k].body.find(path) != std::string::npos) ++named;
        return named;
    };
    std::size_t asked = p.asker.asked().size();
    ASSERT_TRUE(p.Restart());
    EXPECT_EQ(namingIt(asked), 1) << "the start names the refused file";

    std::vector<std::string> messages;
    vlm::setSystemMessageHook([&](const std::string&, const std::string& text) { messages.push_back(text); });
    asked = p.asker.asked().size();
    const bool restarted = p.Restart();
    vlm::setSystemMessageHook({});
    ASSERT_TRUE(restarted);
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_LT(std::filesystem::file_size(path), 1u << 20) << "written anew at the close";
    EXPECT_EQ(namingIt(asked), 0) << "the next start reads it";
}
