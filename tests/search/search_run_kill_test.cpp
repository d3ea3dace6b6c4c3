// A search killed at any file-system step of the writing of its result:
// after the next start's restore the statement list, the result and the hit
// positions (entries 95-97) are the whole last result or the whole new one,
// never a mix; the steps seen include each rename and the flushes before
// the write-state bytes are cleared.
#include "app/core/filea.h"
#include "app/core/data_file_entries.h"
#include "app/core/safe_write.h"
#include "app/core/write_state_bytes.h"
#include "search/core/library_search.h"
#include "search/core/statement_list_file.h"
#include "tests/app/library_fixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vlm::test {
namespace {

using builder::BookCorpus;
using builder::CorpusBook;

CorpusBook book(const std::string& title, const std::string& main) {
    CorpusBook b;
    b.fields[1] = title;
    b.fields[3] = "0";
    b.fields[5] = "0";
    b.fields[6] = "0";
    b.parts[builder::kMainText] = main;
    b.pages = {{"1", 0}};
    return b;
}

struct Result {
    std::string statements, results, positions;
    bool operator==(const Result&) const = default;
};

int g_steps = 0, g_stopAt = 0;
std::string g_stepLog;
void stopAtStep(const char* step) {
    if (++g_steps != g_stopAt) return;
    // The parent learns which step the child stopped at.
    std::ofstream(g_stepLog) << step << "\n";
    ::_exit(0);
}

class SearchRunKill : public ::testing::Test {
protected:
    void SetUp() override {
        corpus_.library = {book("One", "ab cd ab ef"), book("Two", "cd ab cd gh")};
        built_ = std::make_unique<LoadedLibrary>(&corpus_);
        std::string error;
        ASSERT_TRUE(search_.Open(built_->folder.path(), error)) << error;
        lastexit_ = search_.tables.m_folders.lastexit;
        std::filesystem::create_directories(lastexit_);
    }
    // One run of the statements with the write-state bytes of the real program.
    search::SearchRunOutcome run(const std::vector<std::string>& statements) {
        writeFile(search_.files().statements + ".tmp", search::statementListBytes(statements));
        search::LibrarySearchOptions options;
        options.archiveLimitMB = 0;
        search_.Prepare(search_.WholeLibrary(), options);
        CFileA state;
        state.Open(search_.tables.FilePath(vlm::entry::kWriteState), CFileA::modeCreate | CFileA::modeNoTruncate | CFileA::modeReadWrite |
                                                    CFileA::shareDenyWrite);
        search::SearchRunHooks hooks;
        hooks.setWriteStates = [&state](const std::vector<int>& entries, bool writing) {
            vlm::setWriteStateBytes(state, entries, writing);
        };
        return search_.Run({}, hooks);
    }
    Result files() const {
        const auto f = search_.files();
        return {readFile(f.statements), readFile(f.results), readFile(f.positions)};
    }
    void put(const Result& r) const {
        const auto f = search_.files();
        writeFile(f.statements, r.statements);
        writeFile(f.results, r.results);
        writeFile(f.positions, r.positions);
    }
    std::vector<std::string> paths() const {
        const auto f = search_.files();
        return {f.statements, f.results, f.positions};
    }
    // What the next start does: the files whose bytes are set come back from their backups.
    void restore() {
        const std::string state = readFile(search_.tables.FilePath(vlm::entry::kWriteState));
        std::vector<std::string> marked;
        for (int entry : {95, 96, 97})
            if (state.size() > static_cast<std::size_t>(entry - 84) && state[static_cast<std::size_t>(entry - 84)] == 1)
                marked.push_back(search_.tables.FilePath(entry));
        EXPECT_TRUE(vlm::restoreFromBackups(lastexit_, marked).empty());
        writeFile(search_.tables.FilePath(vlm::entry::kWriteState), std::string(32, '\0'));
    }

    BookCorpus corpus_;
    std::unique_ptr<LoadedLibrary> built_;
    search::LibrarySearch search_;
    std::string lastexit_;
};

TEST_F(SearchRunKill, AKillAtAnyStepLeavesTheOldResultOrTheNewOneWhole) {
    // The last result, backed up as the program does after a search with hits.
    ASSERT_EQ(run({"ab"}).end, search::SearchRunOutcome::End::Completed);
    const Result old = files();
    for (const auto& p : paths()) ASSERT_TRUE(vlm::backupFile(lastexit_, p));
    ASSERT_EQ(run({"cd", "ab cd"}).end, search::SearchRunOutcome::End::Completed);
    const Result fresh = files();
    ASSERT_NE(old.results, fresh.results);
    ASSERT_NE(old.statements, fresh.statements);

    g_stepLog = built_->folder.file("steps.log");
    std::vector<std::string> seen;
    for (int n = 1; n < 100; ++n) {
        put(old);
        writeFile(search_.tables.FilePath(vlm::entry::kWriteState), std::string(32, '\0'));
        std::filesystem::remove(g_stepLog);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_stopAt = n;
            vlm::setRewriteStepHook(&stopAtStep);
            run({"cd", "ab cd"});
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "step " << n;
        if (WEXITSTATUS(status) == 3) break;
        ASSERT_EQ(WEXITSTATUS(status), 0) << "step " << n;
        std::ifstream log(g_stepLog);
        std::string last;
        for (std::string line; std::getline(log, line);) last = line;
        seen.push_back(last);

        restore();
        const Result now = files();
        // The elapsed seconds in the result's header differ from run to run.
        const auto same = [](const Result& a, const Result& b) {
            return a.statements == b.statements && a.positions == b.positions &&
                   a.results.size() == b.results.size() && a.results.substr(4) == b.results.substr(4);
        };
        EXPECT_TRUE(same(now, old) || same(now, fresh)) << "step " << n << " (" << last << "): a mix of two results";
    }
    const auto count = [&](const std::string& step) { return std::count(seen.begin(), seen.end(), step); };
    EXPECT_EQ(count("search temporaries flushed"), 1) << "the new files are on the disk before any old one goes";
    EXPECT_EQ(count("search file renamed"), 3) << "each of the three renames";
    EXPECT_EQ(count("search folders flushed"), 1) << "the renames are on the disk before the bytes are cleared";
    EXPECT_EQ(count("state set"), 1);
    EXPECT_EQ(count("state cleared"), 1);
}

}  // namespace
}  // namespace vlm::test
