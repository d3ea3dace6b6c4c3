// Files rewritten as one group (the search result's three, the subject tree
// and its state): their write-state bytes are set and cleared in a single
// write, and a rewrite stopped at any file-system step is undone by the next
// start to the whole old group, or left as the whole new one, never a mix.
#include "app/core/backup_series.h"
#include "app/core/data_file_entries.h"
#include "app/core/filea.h"
#include "app/core/safe_write.h"
#include "app/ui/vlm1_app.h"
#include "app/core/write_state_bytes.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;
using vlm::test::readFile;
using vlm::test::writeFile;

namespace {

// Counts the writes that reach the file.
class CountingFile : public CFileA {
public:
    int writes = 0;

protected:
    ssize_t RawWrite(int fd, const void* buffer, std::size_t count) override {
        ++writes;
        return CFileA::RawWrite(fd, buffer, count);
    }
};

TEST(WriteStateBytes, AGroupIsMarkedAndClearedInOneWriteAndOtherBytesKeepTheirValues) {
    vlm::test::TempFolder folder;
    const std::string path = folder.file("F5014");
    std::string state(32, '\0');
    state[96 - 84] = 1;  // another file's interrupted write, between the group's entries
    writeFile(path, state);
    CountingFile file;
    ASSERT_TRUE(file.Open(path, CFileA::modeReadWrite | CFileA::shareDenyWrite));
    const std::vector<int> group{95, 97, 99};
    for (const bool writing : {true, false}) {
        file.writes = 0;
        vlm::setWriteStateBytes(file, group, writing);
        EXPECT_EQ(file.writes, 1) << "one write: a kill can never leave the group half marked";
        std::string expected = state;
        for (int entry : group) expected[static_cast<std::size_t>(entry - 84)] = writing ? 1 : 0;
        file.Close();
        EXPECT_EQ(readFile(path), expected);
        ASSERT_TRUE(file.Open(path, CFileA::modeReadWrite | CFileA::shareDenyWrite));
    }
}

constexpr int kTree = 90, kTreeState = 91;

int g_stopAt = 0, g_steps = 0;
void stopAtStep(const char*) {
    if (++g_steps == g_stopAt) ::_exit(0);
}

TEST(GroupRewrite, ARewriteStoppedAtAnyStepIsUndoneOrKeptWhole) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "english");
    std::string treePath, statePath;
    {
        Cvlm1App app(folder.path());
        treePath = app.FilePath(kTree);
        statePath = app.FilePath(kTreeState);
    }
    const std::pair<std::string, std::string> old{"old tree " + std::string(300, 't'), "old state"};
    const std::pair<std::string, std::string> fresh{"new tree", "new state " + std::string(500, 's')};
    int reached = 0;
    for (int n = 1; n < 100; ++n) {
        writeFile(treePath, old.first);
        writeFile(statePath, old.second);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Cvlm1App app(folder.path());
            if (!app.CheckWriteState()) ::_exit(4);
            g_stopAt = n;
            vlm::setRewriteStepHook(&stopAtStep);
            const bool written = vlm::safeWriteFiles(app.FileServices(), {{kTree, fresh.first}, {kTreeState, fresh.second}});
            ::_exit(written ? 3 : 5);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "step " << n;
        if (WEXITSTATUS(status) == 3) break;
        ASSERT_EQ(WEXITSTATUS(status), 0) << "step " << n;
        reached = n;

        Cvlm1App next(folder.path());
        next.m_askRestore = [](const std::vector<std::string>&) { return true; };
        ASSERT_TRUE(next.CheckWriteState()) << "step " << n;
        const std::pair<std::string, std::string> now{readFile(treePath), readFile(statePath)};
        EXPECT_TRUE(now == old || now == fresh) << "step " << n << ": a mix of the old and the new group";
        next.g_fileWriteState.Close();
        EXPECT_EQ(readFile(next.FilePath(vlm::entry::kWriteState)), std::string(32, '\0')) << "step " << n;
    }
    // Two backups (copied, renamed), the bytes set, two files each truncated,
    // written and flushed, the bytes cleared.
    EXPECT_GE(reached, 2 + 1 + 2 * 3 + 1);
}

}  // namespace
