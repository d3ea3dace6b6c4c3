// The close's rewrites under a hostile disk: a backup that cannot be made
// stops the rewrite and leaves the old file whole, and a close stopped at any
// step of the protocol is undone whole by the next start's restore.
#include "app/core/safe_write.h"
#include "app/ui/vlm1_app.h"
#include "controls/core/find_options.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "platform/system_message.h"
#include "tests/frame/bare_frame_parts.h"
#include "tests/support/test_library.h"
#include "program/frame_services_wiring.h"
#include "tests/support/hosted_app.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using vlm::test::readFile;
using vlm::test::writeFile;

namespace {

constexpr int kSearchRange = 92, kWriteState = 98, kBarSettings = 99, kSettings = 100, kTextStyles = 102,
              kDialogStyles = 103;
constexpr int kRewritten[] = {kSearchRange, kBarSettings, kSettings, kTextStyles, kDialogStyles};

using Contents = std::map<int, std::string>;

class CloseRewrites : public ::testing::Test {
protected:
    void SetUp() override {
        vlm::test::buildTestLibrary(folder_.path(), "english");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(folder_.path() + "/profile"));
        vlm::controls::findOptions() = {};
        vlm::setAsker(&asker_);
        readPaths();
    }
    void TearDown() override {
        frame_.reset();
        app_.reset();
        vlm::setAsker(nullptr);
        vlm::setSystemMessageHook({});
    }
    void start() {
        frame_.reset();
        app_ = std::make_unique<vlm::test::HostedApp>(folder_.path());
        ASSERT_EQ(app_->ConstructionPending, 0);
        ASSERT_TRUE(app_->CheckWriteState());
        app_->ReadSettings();
        frame_ = std::make_unique<CMainFrame>(vlm::program::frameServicesOf(*app_), parts_);
        ASSERT_TRUE(frame_->OnCreate());
        frame_->ApplySavedPlacement();
    }
    // The first close writes every file, the search range included.
    void closeFirst() {
        start();
        vlm::search::SearchRangeState range;
        range.m_aSearchRange = {{2, 0, 100}, {3, 0, 50}, {4, 5, 60}, {5, 1, 2}};
        frame_->SetSearchRangeState(range);
        ASSERT_TRUE(frame_->close());
        finish();
    }
    // The second close's changes: every rewritten file gets new content.
    void change() {
        app_->m_settings.g_nActiveBook = 4;
        frame_->m_barSettings.m_nToolBarIconSize = 2;
        app_->TextStyles.fontSmoothing ^= 1;
        app_->DialogStyles.exportFooterOn ^= 1;
        vlm::search::SearchRangeState range;
        range.m_aSearchRange = {{1, 0, 500}, {3, 10, 20}};
        frame_->SetSearchRangeState(range);
    }
    void finish() {
        frame_.reset();
        app_.reset();
    }
    Contents files() const {
        Contents c;
        for (int entry : kRewritten) c[entry] = readFile(path(entry));
        return c;
    }
    void put(const Contents& c) const {
        for (const auto& [entry, bytes] : c) writeFile(path(entry), bytes);
    }
    std::string path(int entry) const { return paths_.at(entry); }
    // The paths the table names, read once by a first start.
    void readPaths() {
        vlm::test::HostedApp app(folder_.path());
        for (int entry : {kSearchRange, kWriteState, kBarSettings, kSettings, kTextStyles, kDialogStyles})
            paths_[entry] = app.FilePath(entry);
        lastexit_ = app.m_folders.lastexit;
    }
    std::vector<std::string> backups() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(folder_.path()))
            if (e.path().extension() == ".bak" || e.path().extension() == ".tmp") out.push_back(e.path().string());
        return out;
    }

    vlm::test::TempFolder folder_;
    std::map<int, std::string> paths_;
    std::string lastexit_;
    vlm::ScriptedAsker asker_;
    std::unique_ptr<Cvlm1App> app_;
    vlm::test::BareFrameParts parts_;
    std::unique_ptr<CMainFrame> frame_;
};

TEST_F(CloseRewrites, BackupThatCannotBeMadeStopsTheRewriteAndSaysSo) {
    closeFirst();
    const Contents old = files();
    for (const auto& [entry, bytes] : old) ASSERT_GT(bytes.size(), 64u) << entry;

    std::vector<std::string> messages;
    vlm::setSystemMessageHook([&](const std::string&, const std::string& text) { messages.push_back(text); });
    start();
    change();
    // The disk fills: no file may grow past 64 bytes, so no backup can be
    // copied whole (the 32-byte write-state file still takes its bytes).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool closed = frame_->close();
    finish();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_TRUE(closed);
    EXPECT_EQ(files(), old) << "every file keeps its old content whole";
    EXPECT_EQ(readFile(path(kWriteState)), std::string(32, '\0')) << "no byte asks for a restore";
    EXPECT_TRUE(backups().empty()) << "no partial backup is left for a later restore to trust";
    ASSERT_EQ(messages.size(), 1u) << "one message for the whole close";
    for (int entry : kRewritten) EXPECT_NE(messages[0].find(path(entry)), std::string::npos) << path(entry);
    EXPECT_NE(messages[0].find("keeps its old content"), std::string::npos) << messages[0];
    EXPECT_TRUE(asker_.asked().empty()) << "no retry question: the rewrite never started";
}

// A user file refused as damaged at the start is rewritten at the close with
// good content, but its backup from the run before stays the good copy; a
// file grown far past any user file (sparse, damaged) is never copied dense.
TEST_F(CloseRewrites, ADamagedFileIsNotBackedUpOverTheGoodBackup) {
    closeFirst();
    start();
    change();
    ASSERT_TRUE(frame_->close());
    finish();
    std::map<int, std::string> goodBackups;
    for (int entry : kRewritten) {
        goodBackups[entry] = readFile(vlm::backupPathFor(lastexit_, path(entry)));
        ASSERT_FALSE(goodBackups[entry].empty()) << entry;
    }
    const Contents good = files();

    const struct {
        int entry;
        std::uint64_t sparseSize;  // 0: a few bytes of garbage instead
    } cases[] = {
        {kSettings, 0}, {kBarSettings, 0}, {kTextStyles, 0}, {kDialogStyles, 0},
        {kSettings, vlm::kLargestBackupCopy + 1}, {kBarSettings, 4ull << 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("entry " + std::to_string(c.entry) + " size " + std::to_string(c.sparseSize));
        put(good);
        for (int entry : kRewritten) writeFile(vlm::backupPathFor(lastexit_, path(entry)), goodBackups[entry]);
        if (c.sparseSize) fs::resize_file(path(c.entry), c.sparseSize);
        else writeFile(path(c.entry), "damaged");
        std::vector<std::string> messages;
        vlm::setSystemMessageHook([&](const std::string&, const std::string& text) { messages.push_back(text); });
        start();
        ASSERT_TRUE(app_->LoadFonts());  // the style files, read as the start-up reads them
        ASSERT_TRUE(frame_->close());
        finish();
        vlm::setSystemMessageHook({});
        // Rewritten with good content; its backup is the run before's, or this
        // close's own first rewrite when the close writes the file twice.
        EXPECT_LT(fs::file_size(path(c.entry)), 1u << 20);
        const std::string now = readFile(path(c.entry));
        EXPECT_NE(now, "damaged");
        const std::string backup = readFile(vlm::backupPathFor(lastexit_, path(c.entry)));
        EXPECT_TRUE(backup == goodBackups[c.entry] || backup == now) << "the damaged file went into the backup";
        for (const std::string& b : backups()) EXPECT_LE(fs::file_size(b), vlm::kLargestBackupCopy) << b;
        EXPECT_EQ(readFile(path(kWriteState)), std::string(32, '\0'));
    }

    // Any other file past the bound: no copy, the old backup kept, the rewrite refused.
    const std::string grown = folder_.file("grown");
    writeFile(vlm::backupPathFor(lastexit_, grown), "good");
    writeFile(grown, "x");
    fs::resize_file(grown, vlm::kLargestBackupCopy + 1);
    std::string why;
    EXPECT_FALSE(vlm::backupFile(lastexit_, grown, &why));
    EXPECT_EQ(why, std::strerror(EFBIG));
    EXPECT_EQ(readFile(vlm::backupPathFor(lastexit_, grown)), "good");
    EXPECT_FALSE(fs::exists(vlm::backupPathFor(lastexit_, grown) + ".tmp")) << "no partial copy is left";
}

// The disk is full at the start that must restore a file: the restore fails,
// says so, and keeps the file's byte and its backup, so that neither this
// run's close nor anything else copies the torn file over the good backup;
// the next start with room restores it.
TEST_F(CloseRewrites, ARestoreThatCannotBeWrittenKeepsTheByteAndTheBackup) {
    closeFirst();
    const std::string good = readFile(path(kSettings));
    ASSERT_GT(good.size(), 64u);
    std::string lastexit;
    {
        vlm::test::HostedApp app(folder_.path());
        lastexit = app.m_folders.lastexit;
    }
    // A close cut short while it rewrote the settings: whole backup, byte set, torn file.
    ASSERT_TRUE(vlm::backupFile(lastexit, path(kSettings)));
    const std::string backup = vlm::backupPathFor(lastexit, path(kSettings));
    std::string state(32, '\0');
    state[kSettings - 84] = 1;
    writeFile(path(kWriteState), state);
    const std::string torn = good.substr(0, 10);
    writeFile(path(kSettings), torn);

    std::vector<std::string> messages;
    vlm::setSystemMessageHook([&](const std::string&, const std::string& text) { messages.push_back(text); });
    app_ = std::make_unique<vlm::test::HostedApp>(folder_.path());
    app_->m_askRestore = [](const std::vector<std::string>&) { return true; };
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool checked = app_->CheckWriteState();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    ASSERT_TRUE(checked);

    EXPECT_EQ(readFile(path(kWriteState)), state) << "the byte stays set for the next start";
    EXPECT_EQ(readFile(backup), good) << "the backup is kept";
    const bool said = std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
        return m.find(path(kSettings)) != std::string::npos && m.find("could not be restored") != std::string::npos;
    });
    EXPECT_TRUE(said) << "the failed restore names the file";

    // The run goes on, with room again, and closes: the torn file is not
    // copied over the backup and the byte stays set.
    app_->ReadSettings();
    frame_ = std::make_unique<CMainFrame>(vlm::program::frameServicesOf(*app_), parts_);
    ASSERT_TRUE(frame_->OnCreate());
    ASSERT_TRUE(frame_->close());
    finish();
    EXPECT_EQ(readFile(backup), good);
    EXPECT_EQ(readFile(path(kWriteState))[kSettings - 84], 1);

    // The next start has room: the settings come back whole.
    vlm::test::HostedApp next(folder_.path());
    next.m_askRestore = [](const std::vector<std::string>&) { return true; };
    ASSERT_TRUE(next.CheckWriteState());
    EXPECT_EQ(readFile(path(kSettings)), good);
    EXPECT_EQ(readFile(path(kWriteState)), std::string(32, '\0'));
}

// The child closes with the hook ending it at step n; exit code 3 when the
// close ran through without reaching step n.
int g_stopAt = 0;
int g_steps = 0;
void stopAtStep(const char*) {
    if (++g_steps == g_stopAt) ::_exit(0);
}

TEST_F(CloseRewrites, ACloseStoppedAtAnyStepIsRestoredWhole) {
    closeFirst();
    const Contents old = files();
    start();
    change();
    ASSERT_TRUE(frame_->close());
    finish();
    const Contents fresh = files();
    for (int entry : kRewritten) ASSERT_NE(old.at(entry), fresh.at(entry)) << entry;

    int reached = 0;
    for (int n = 1; n < 200; ++n) {
        put(old);
        for (const auto& b : backups()) fs::remove(b);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            start();
            change();
            g_stopAt = n;
            vlm::setRewriteStepHook(&stopAtStep);
            frame_->close();
            frame_.reset();
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "step " << n;
        if (WEXITSTATUS(status) == 3) break;
        ASSERT_EQ(WEXITSTATUS(status), 0) << "step " << n;
        reached = n;

        // The next start restores what the stopped close was rewriting.
        vlm::test::HostedApp next(folder_.path());
        next.m_askRestore = [](const std::vector<std::string>&) { return true; };
        ASSERT_TRUE(next.CheckWriteState()) << "step " << n;
        const Contents now = files();
        for (int entry : kRewritten) {
            const std::string& got = now.at(entry);
            EXPECT_TRUE(got == old.at(entry) || got == fresh.at(entry))
                << "step " << n << ": entry " << entry << " is neither its old nor its new content";
        }
        EXPECT_EQ(readFile(path(kWriteState)), std::string(32, '\0')) << "step " << n;
    }
    // Five files, each backed up, marked, truncated, written and cleared.
    EXPECT_GE(reached, 5 * 5) << "the hook saw every step of every rewrite";
}

}  // namespace
