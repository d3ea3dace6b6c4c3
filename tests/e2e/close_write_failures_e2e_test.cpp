// A disk that fills before Exit: the close tells in one message which files
// it could not write, and every file of the user keeps what it held.
#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "platform/system_message.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <filesystem>
#include <map>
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

// The user's read-write files (entries 84-115) that exist, with their bytes.
std::map<std::string, std::string> userFiles(const WiredProgram& p) {
    std::map<std::string, std::string> files;
    for (int entry = 84; entry <= 115; ++entry) {
        const std::string path = p.userFile(entry);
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
    const auto before = userFiles(p);
    ASSERT_TRUE(before.count(p.userFile(vlm::entry::kSettings)));

    // The trace file is left out: a trace line that cannot be written asks
    // its own question (a matter of its own, not of the files the close keeps).
    p.app().TraceFile.Close();
    std::vector<std::string> messages;
    vlm::setSystemMessageHook([&](const std::string&, const std::string& text) { messages.push_back(text); });
    {
        FullDisk full;
        p.frame()->close();
        p.program->End();
    }
    vlm::setSystemMessageHook({});

    EXPECT_EQ(userFiles(p), before) << "every file keeps what it held";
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

// The close's message names each file it could not write as a path that
// reads left to right, its slashes at its own ends, also in the Arabic
// interface: each path is a left-to-right isolate in the text shown.
TEST(CloseWriteFailuresE2E, TheClosesMessageShowsEachPathLeftToRight) {
    for (const char* language : {"arabic", "english"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(p.Restart()) << "the first Exit wrote the files the close keeps";
        p.app().TraceFile.Close();
        std::vector<std::string> messages;
        std::string caption;
        vlm::setSystemMessageHook([&](const std::string& title, const std::string& text) {
            caption = title;
            messages.push_back(text);
        });
        {
            FullDisk full;
            p.frame()->close();
            p.program->End();
        }
        vlm::setSystemMessageHook({});
        ASSERT_EQ(messages.size(), 1u);
        const QString told = QString::fromStdString(messages[0]);
        for (const int entry : {vlm::entry::kSettings, vlm::entry::kTextStyles}) {
            const QString path = QString::fromStdString(p.userFile(entry));
            EXPECT_TRUE(told.contains(QChar(0x2066) + path + QChar(0x2069))) << messages[0];
        }
        EXPECT_FALSE(told.contains(QChar(0x200E))) << "no bare mark is left: " << messages[0];
        // The box as the system shows it, to look at.
        QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption), told);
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
