// The real program on a sample library: start, a refused second start, close
// through the single-instance channel, and the files it leaves.
#include "platform/le_bytes.h"
#include "app/core/settings_file.h"
#include "controls/core/layout_record_store.h"
#include "platform/single_instance.h"
#include "search/core/search_range_file.h"
#include "tests/support/test_library.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using vlm::test::readFile;
using vlm::test::writeFile;

namespace {

// RunningProgram starts the built program (VLM_PROGRAM) as a child process inside the given
// folder. Tests then reach that process only through SingleInstance messages keyed by the folder,
// and through the files it leaves behind.
class RunningProgram {
public:
    // answers: the button codes the program's questions take, in order.
    RunningProgram(const std::string& folder, const std::string& answers = {}) : folder_(folder) {
        // The program runs offscreen, so no display is needed, and VLM_ANSWERS hands it the button
        // codes for its questions in order.
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VLM_ANSWERS", QString::fromStdString(answers));
        // The profile (window placement, bar state) stays inside the test's folder.
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(folder + "/profile"));
        // The working directory is the sample library's folder, so a relative lookup made by the
        // program lands inside this test's files.
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(QString::fromStdString(folder));
        process_.start(VLM_PROGRAM, {});
    }
    // A program still running when the object goes away, for example after a failed ASSERT, is
    // killed and given up to 5 s to end, so no stray process keeps the library for the next test.
    ~RunningProgram() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // fs::canonical resolves the folder and throws if it does not exist; the trailing "/" is part
    // of the key that every send uses.
    std::string key() const { return fs::canonical(folder_).string() + "/"; }
    // Polls every 50 ms, each ask waiting up to 500 ms for "ready". It returns false as soon as
    // the process has exited, or when the default 60 s pass.
    bool waitReady(int seconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (process_.state() == QProcess::NotRunning) return false;
            if (vlm::SingleInstance::send(key(), "state", 500) == "ready") return true;
            QThread::msleep(50);
        }
        return false;
    }
    // The reply to "close" is not looked at; success means only that the process finished within
    // seconds × 1000 ms.
    bool close(int seconds = 60) {
        vlm::SingleInstance::send(key(), "close");
        return process_.waitForFinished(seconds * 1000);
    }
    QProcess& process() { return process_; }

private:
    std::string folder_;
    QProcess process_;
};

// Maps each regular file below the folder to its whole contents. Two maps compare equal only if no
// file was added, removed or changed; directories are not recorded.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[e.path().string()] = readFile(e.path().string());
    return files;
}

class StartupEndToEnd : public ::testing::Test {
protected:
    // user_ ends in "/" so the entry names below can be appended directly.
    void SetUp() override {
        vlm::test::buildTestLibrary(folder_.path(), "english");
        user_ = folder_.path() + "/user/";
    }
    vlm::test::TempFolder folder_;
    std::string user_;
    // Entries of the sample library: 98 write state, 100 settings, 106 status.
    std::string writeState() const { return user_ + "F5014"; }
    std::string barSettings() const { return user_ + "F5015"; }   // 99
    std::string searchRange() const { return user_ + "F5008"; }   // 92
    // This path lies under the XDG_CONFIG_HOME that RunningProgram points at folder/profile.
    std::string profile() const { return folder_.path() + "/profile/Velmora2.0/Velmora2.0.ini"; }
    std::string settings() const { return user_ + "F5016"; }
    std::string status() const { return user_ + "F5022"; }
    std::string trace() const { return user_ + "temp/TempMem.Txt"; }
};

TEST_F(StartupEndToEnd, FirstStartSecondStartAndClose) {
    // Without the write-state and status entries the start must create them itself, as on a first
    // run.
    fs::remove(writeState());
    fs::remove(status());
    {
        RunningProgram program(folder_.path());
        ASSERT_TRUE(program.waitReady()) << program.process().readAllStandardError().toStdString();
        // While the program runs, status holds 2 zero bytes and write state holds 32 zero bytes.
        EXPECT_EQ(readFile(status()), std::string(2, '\0'));
        EXPECT_EQ(readFile(writeState()), std::string(32, '\0'));
        const std::string header = readFile(trace());
        // rfind with position 0 only matches at offset 0, so this checks that the trace begins
        // with that line.
        EXPECT_EQ(header.rfind("--------------------- Important Information ---------\r\n", 0), 0u);
        EXPECT_NE(header.find("Is First Running     : Yes \r\n"), std::string::npos);
        EXPECT_NE(header.find("velmora2 line 1247 ,End of InitInstance"), std::string::npos);

        const auto before = snapshot(user_);
        QProcess second;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VLM_ANSWERS", "");
        // The guard is the library's: another temporary folder or user name finds it too.
        const std::string otherTemp = folder_.path() + "/other-temp";
        fs::create_directories(otherTemp);
        env.insert("TMPDIR", QString::fromStdString(otherTemp));
        env.insert("USER", "someone-else");
        second.setProcessEnvironment(env);
        second.setWorkingDirectory(QString::fromStdString(folder_.path()));
        second.start(VLM_PROGRAM, {});
        // The refused start ends on its own within 60 s with exit code 0, and prints its warning
        // on stderr.
        ASSERT_TRUE(second.waitForFinished(60000));
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_NE(second.readAllStandardError().toStdString().find(
                      "Warning: Program is running, for this you can't run the program again."),
                  std::string::npos);
        EXPECT_EQ(snapshot(user_), before) << "a refused start touches no file";

        // The close goes through the single-instance channel; the block then ends, so the
        // destructor runs before the files are read.
        ASSERT_TRUE(program.close());
        EXPECT_EQ(program.process().exitCode(), 0) << program.process().readAllStandardError().toStdString();
    }
    vlm::SettingsValues s;
    const std::string bytes = readFile(settings());
    ASSERT_FALSE(bytes.empty());
    const auto r = vlm::parseSettings(bytes, s);
    EXPECT_EQ(r.state, vlm::SettingsParse::Complete);
    // The dialogs', sheets' and pages' layout records follow the frame's fields.
    ASSERT_LE(r.end, bytes.size());
    // After the parsed settings come eight placement records of kSize bytes each and seven 4-byte
    // fields, and nothing else.
    EXPECT_EQ(bytes.size() - r.end, 8 * vlm::controls::PlacementRecord::kSize + 7 * 4);
    // The u32 at r.end equals kSize, so the first trailing record starts with its own length.
    EXPECT_EQ(vlm::LeReader(bytes, r.end).u32(), vlm::controls::PlacementRecord::kSize) << "a placement comes first";
    EXPECT_EQ(s.g_wpMainWindow.length, 44u);
    EXPECT_EQ(s.g_nActiveBook, -1);
    EXPECT_EQ(readFile(writeState()), std::string(32, '\0')) << "every write-state byte back at 0";
    EXPECT_FALSE(readFile(user_ + "F5018").empty()) << "the text styles (entry 102)";
    EXPECT_FALSE(readFile(user_ + "F5019").empty()) << "the dialog styles (entry 103)";
    const std::string bars = readFile(barSettings());
    // The u32 at offset 104 and every byte from offset 112 onwards are checked, so the file must
    // be longer than 112 bytes.
    ASSERT_GT(bars.size(), 112u) << "tool-bar and search settings with the message switches";
    EXPECT_EQ(vlm::LeReader(bars, 104).u32(), 2010u) << "the find direction's default";
    EXPECT_EQ(bars.substr(112), std::string(bars.size() - 112, '\1')) << "every message shown";
    // The first start takes every listed book as the search range and keeps it.
    vlm::search::SearchRangeState range;
    ASSERT_EQ(vlm::search::parseSearchRangeFile(readFile(searchRange()), range), vlm::search::SearchRangeParse::Read);
    EXPECT_FALSE(range.m_aSearchRange.empty());
    EXPECT_GT(range.g_aRangeBooks.size(), 3u);
    const std::string closeTrace = readFile(trace());
    std::vector<std::size_t> at;
    // Finds each close-time "writing entry" line. is_sorted then demands that they appear in the
    // order 102, 100, 99, 103.
    for (const char* entry : {"entry 102", "entry 100", "entry 99", "entry 103"})
        at.push_back(closeTrace.find(std::string("Mainfrm OnClose, writing ") + entry));
    EXPECT_NE(at.front(), std::string::npos);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "styles, settings, bars, export settings";
    EXPECT_NE(readFile(profile()).find("WindowPos="), std::string::npos);

    // A second run in the same folder finds the files of the first one, so its trace says "No" for
    // a first run.
    RunningProgram again(folder_.path());
    ASSERT_TRUE(again.waitReady());
    EXPECT_NE(readFile(trace()).find("Is First Running     : No \r\n"), std::string::npos);
    ASSERT_TRUE(again.close());
    // The bar settings read at this start and written at its close must match the earlier bytes
    // exactly.
    EXPECT_EQ(readFile(barSettings()), bars) << "read at the start and written back byte for byte";
}

TEST_F(StartupEndToEnd, InterruptedSettingsWriteIsRestoredFromItsBackup) {
    vlm::SettingsValues saved;
    // These distinctive values in the backup show that the restored copy, not a default, was the
    // one read back.
    saved.helpZoom = 150;
    saved.g_nMaxOpenBooks = 17;
    writeFile(user_ + "backup/F5016.bak", vlm::serialiseSettings(saved));
    // A cut settings file, together with one nonzero write-state byte, sets up a settings write
    // that did not finish.
    writeFile(settings(), "cut sho");
    std::string state(32, '\0');
    state[16] = 1;
    writeFile(writeState(), state);

    RunningProgram program(folder_.path(), "1");  // OK to the restore question
    ASSERT_TRUE(program.waitReady()) << program.process().readAllStandardError().toStdString();
    // After the restore every write-state byte is 0 again.
    EXPECT_EQ(readFile(writeState()), std::string(32, '\0'));
    ASSERT_TRUE(program.close());

    vlm::SettingsValues s;
    ASSERT_EQ(vlm::parseSettings(readFile(settings()), s).state, vlm::SettingsParse::Complete);
    EXPECT_EQ(s.helpZoom, 150) << "the restored settings were read and written back";
    EXPECT_EQ(s.g_nMaxOpenBooks, 17);
}

TEST_F(StartupEndToEnd, DamagedLibraryFileEndsTheRunWithoutWritingSettings) {
    // Flipping the low bit of byte 1 damages the file; this needs the file to have at least 2
    // bytes.
    const std::string codeTable = folder_.path() + "/data/F1078";
    std::string bytes = readFile(codeTable);
    bytes[1] = static_cast<char>(bytes[1] ^ 0x01);
    writeFile(codeTable, bytes);
    RunningProgram program(folder_.path());
    // The program ends by itself with code 0, and since it never wrote settings, F5016 does not
    // exist.
    ASSERT_TRUE(program.process().waitForFinished(60000));
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_FALSE(fs::exists(settings()));
}

// A library file that passes the start's quick check but is found damaged
// while the start still runs (the beliefs tree grown to gigabytes of holes):
// message 5 names it and the process ends by itself, with the close
// steps done, releasing the library for the next start.
TEST_F(StartupEndToEnd, ALibraryFileFoundDamagedDuringTheStartEndsTheProcess) {
    const std::string tree = folder_.path() + "/data/F1007";
    // 4ull << 30 is 4294967296 bytes; growing a file with resize_file fills the new part with zero
    // bytes.
    fs::resize_file(tree, 4ull << 30);
    RunningProgram program(folder_.path());
    ASSERT_TRUE(program.process().waitForFinished(90000)) << "the process went on after the message";
    EXPECT_EQ(program.process().exitCode(), 0);
    // The trace names the file by its canonical path, so the expected text is built the same way.
    EXPECT_NE(readFile(trace()).find("Damaged library file " + fs::canonical(tree).string()), std::string::npos)
        << "found while the start ran";
    EXPECT_TRUE(fs::exists(settings())) << "the close steps ran";
    EXPECT_EQ(fs::file_size(tree), 4ull << 30) << "the library file is left as it is";
}

}  // namespace
