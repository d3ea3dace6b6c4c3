// The start that installs a collection the collection maker prepared can be
// cut short anywhere (a power cut, a crash): at each of its steps a child
// process runs the start and dies there, then the next start must come up
// without a question, with the whole new collection and nothing of the one
// it replaced.
#include "app/core/ccrc.h"
#include "app/core/data_file_entries.h"
#include "app/core/safe_write.h"
#include "app/ui/vlm1_app.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "program/program.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/test_library.h"
#include "tools/builder/library_builder.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Where the installing start is killed: at a step it reports, for a step
// reported once per file of the collection at that file's turn. Each leaves
// a state of its own: a copy's destination emptied, a copy on the disk, the
// replaced collection's surplus data files gone, the status file saying the
// installation is done, a prepared file removed. The files are the first and
// last of the collection's main files and each of its data files (the
// attachment files add_F2000 and add_F2001, the occurrence file add_F3000).
struct KillPoint {
    const char* step;  // none: the start runs through
    const char* file;  // none: a step reported once
};
void PrintTo(const KillPoint& p, std::ostream* os) {
    *os << (p.step ? p.step : "not killed") << (p.file ? std::string(" ") + p.file : std::string());
}

constexpr const char* kCopyBegun = "collection copy begun";
constexpr const char* kCopyMade = "collection copy made";
constexpr const char* kSourceRemoved = "collection source removed";
const KillPoint kKillPoints[] = {
    {nullptr, nullptr},
    {kCopyBegun, "add_F1000"}, {kCopyBegun, "add_F1060"}, {kCopyBegun, "add_F2000"}, {kCopyBegun, "add_F2001"},
    {kCopyBegun, "add_F3000"},
    {kCopyMade, "add_F1000"}, {kCopyMade, "add_F1060"}, {kCopyMade, "add_F2000"}, {kCopyMade, "add_F2001"},
    {kCopyMade, "add_F3000"},
    {"collection old data files removed", nullptr},
    {"collection install recorded", nullptr},
    {kSourceRemoved, "add_F1000"}, {kSourceRemoved, "add_F1060"}, {kSourceRemoved, "add_F2000"},
    {kSourceRemoved, "add_F2001"}, {kSourceRemoved, "add_F3000"},
};

// The data files of the collection being replaced that the new one does not
// bring: the program counts add_F2000, add_F2001, ... up to the first gap.
const char* const kSurplusDataFiles[] = {"add_F2002", "add_F3001"};

// A library whose collection maker left the new collection in the coding
// folder's "data" and asked the next start to install it (mode 1).
struct PreparedLibrary {
    vlm::test::TempFolder folder;
    Ccrc tables;
    std::map<std::string, std::string> batch;  // the new collection: file name and bytes

    PreparedLibrary() {
        vlm::test::buildTestLibrary(folder.path(), "english");
        EXPECT_TRUE(tables.GetFilenames(folder.file("Velmora2.ini")));
        // The sample collection, with the attachment files add_F2000 and
        // add_F2001 and the occurrence file add_F3000, is the new one.
        const std::string data = tables.m_folders.pathcoding + "data/";
        fs::create_directories(data);
        for (const auto& e : fs::directory_iterator(attach())) {
            const std::string name = e.path().filename().string();
            if (name.rfind("add_F", 0) != 0) continue;
            batch[name] = vlm::test::readFile(e.path().string());
            fs::copy_file(e.path(), data + name);
        }
        for (const char* name : kSurplusDataFiles)
            vlm::test::writeFile(attach() + name, "a data file of the collection being replaced");
        vlm::test::writeFile(status(), std::string("\x00\x01", 2));
    }
    std::string attach() const { return tables.m_folders.pathattach; }
    std::string status() const { return tables.FilePath(vlm::entry::kStatus); }
};

// The exit code of a child ended at its step: no code the program itself ends with.
constexpr int kKilled = 77;
const char* g_killStep = nullptr;
int g_killCountdown = 0;

void killAtStep(const char* step) {
    if (std::strcmp(step, g_killStep) == 0 && --g_killCountdown == 0) ::_exit(kKilled);
}

// Runs work in a child process and answers its exit code: 0 when work's
// checks held, 1 when one failed (its messages are in the shared output), or
// the code work ended the process with. Every start runs in a child: a
// process forked after painting would wait for drawing threads it does not
// have.
int inChild(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Only the child's own checks count: it inherits the parent's results.
        const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
        const int before = result.total_part_count();
        work();
        bool failed = false;
        for (int i = before; i < result.total_part_count(); ++i) failed = failed || result.GetTestPartResult(i).failed();
        std::fflush(stdout);
        ::_exit(failed ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The start, as main runs it, on the library; the frame is closed again once it is up.
void startOnce(const PreparedLibrary& lib, const std::function<void(vlm::program::Program&)>& shown = {}) {
    vlm::ScriptedAsker asker;
    vlm::program::ProgramOptions run;
    run.folder = lib.folder.path();
    run.asker = &asker;
    auto program = vlm::program::BuildProgram(run);
    ASSERT_TRUE(program);
    const bool started = program->Start() && program->frame();
    if (started) {
        program->frame()->show();
        QApplication::processEvents();
        if (shown) shown(*program);
        program->frame()->close();
    }
    program->End();
    if (!shown) return;
    ASSERT_TRUE(started) << vlm::test::startFailureReport(lib.folder.path(), asker);
    EXPECT_TRUE(asker.asked().empty()) << "asked message " << asker.asked().front().number << " "
                                       << asker.asked().front().firstText;
}

std::size_t samplePersonalBooks() {
    static const std::size_t books = vlm::builder::libraryCorpus(vlm::builder::BuildOptions{}).personal.size();
    return books;
}

// The next start comes up with the whole new collection: no question, every
// book of it, each of its files as the maker made it, and the replaced
// collection's surplus data files gone, and none of the prepared files left.
void expectWholeNewCollection(const PreparedLibrary& lib) {
    startOnce(lib, [](vlm::program::Program& program) {
        const Cvlm1App& app = program.app();
        EXPECT_EQ(app.CollectionPresent, 1);
        EXPECT_EQ(static_cast<std::size_t>(app.g_nAllBooks - app.g_nLibraryBooks), samplePersonalBooks());
    });
    for (const auto& [name, bytes] : lib.batch) {
        ASSERT_TRUE(fs::exists(lib.attach() + name)) << name << " is missing";
        EXPECT_EQ(vlm::test::readFile(lib.attach() + name), bytes) << name;
    }
    for (const char* name : kSurplusDataFiles) EXPECT_FALSE(fs::exists(lib.attach() + name)) << name;
    EXPECT_EQ(vlm::test::readFile(lib.status()), std::string(2, '\0'));
    EXPECT_FALSE(fs::exists(lib.tables.m_folders.pathcoding + "data")) << "no prepared file is left behind";
}

class CollectionInstallKill : public testing::TestWithParam<KillPoint> {};

TEST_P(CollectionInstallKill, TheNextStartFinishesTheInstallation) {
    const KillPoint point = GetParam();
    PreparedLibrary lib;
    if (point.step) {
        // The files are installed and removed in the order of their names.
        int turn = 1;
        if (point.file) {
            const auto at = lib.batch.find(point.file);
            ASSERT_NE(at, lib.batch.end()) << point.file << " is not in the collection";
            turn += static_cast<int>(std::distance(lib.batch.begin(), at));
        }
        const int ended = inChild([&] {
            g_killStep = point.step;
            g_killCountdown = turn;
            vlm::setRewriteStepHook(&killAtStep);
            startOnce(lib);
        });
        ASSERT_EQ(ended, kKilled) << "the start did not reach " << point.step;
    } else {
        ASSERT_EQ(inChild([&] { startOnce(lib); }), 0);
    }
    EXPECT_EQ(inChild([&] { expectWholeNewCollection(lib); }), 0);
}

INSTANTIATE_TEST_SUITE_P(Events, CollectionInstallKill, testing::ValuesIn(kKillPoints),
                         [](const testing::TestParamInfo<KillPoint>& info) {
                             if (!info.param.step) return std::string("NotKilled");
                             std::string name;
                             bool upper = true;
                             for (const char c : std::string(info.param.step)) {
                                 if (c == ' ') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                                 upper = false;
                             }
                             if (info.param.file) name += std::string("_") + info.param.file;
                             return name;
                         });

}  // namespace
