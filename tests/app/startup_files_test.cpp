// The user files the start-up reads and writes: settings, write state with the
// restore of interrupted writes, status, free space.
#include "app/core/dictionary_header.h"
#include "app/core/message_numbers.h"
#include "app/core/safe_write.h"
#include "app/core/settings_file.h"
#include "app/core/status_file.h"
#include "app/ui/vlm1_app.h"
#include "platform/asker.h"
#include "platform/le_bytes.h"
#include "platform/message_icons.h"
#include "platform/system_message.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using vlm::test::readFile;
using vlm::test::writeFile;

namespace {

// Every system message box text goes through the hook into messages_, so a test can check that
// none was shown.
class StartupFiles : public ::testing::Test {
protected:
    void SetUp() override {
        vlm::test::buildTestLibrary(folder_.path(), "english");
        vlm::setSystemMessageHook([this](const std::string&, const std::string& text) { messages_.push_back(text); });
        app_ = std::make_unique<Cvlm1App>(folder_.path());
        ASSERT_EQ(app_->ConstructionPending, 0);
    }
    void TearDown() override {
        // The app is destroyed before the hook is cleared, so any message from its destruction
        // still lands in messages_.
        app_.reset();
        vlm::setSystemMessageHook({});
    }
    std::string path(int entry) const { return app_->FilePath(entry); }

    vlm::test::TempFolder folder_;
    std::unique_ptr<Cvlm1App> app_;
    std::vector<std::string> messages_;
};


TEST_F(StartupFiles, FirstStartTakesTheDefaults) {
    // No settings file: ReadSettings takes the defaults, reports nothing and leaves
    // g_bSettingsLoaded false.
    fs::remove(path(100));
    // Set before the read to show that the defaults keep the app's own ConfirmStop value.
    app_->ConfirmStop = 0;
    app_->ReadSettings();
    EXPECT_FALSE(app_->g_bSettingsLoaded);
    EXPECT_EQ(app_->m_settings.g_wpMainWindow.showCmd, vlm::WindowPlacement::kShowMaximized);
    EXPECT_TRUE(app_->m_settings.g_pSavedWindows.empty());
    EXPECT_EQ(app_->m_settings.ConfirmStop, 0) << "the shared services' value stays";
    EXPECT_EQ(app_->ConfirmStop, 0);
    EXPECT_EQ(app_->m_settings.archiveShare, 20);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(StartupFiles, SettingsWrittenAtCloseAreReadAtTheNextStart) {
    // The write-state file must be in place before settings are written.
    ASSERT_TRUE(app_->CheckWriteState());
    app_->ReadSettings();
    app_->m_settings.helpZoom = 140;
    app_->TypingLanguage = 41;
    std::string splitter;
    // A splitter value of 321 is appended to the layout's records, written with the settings, and
    // must come back as the next app's first splitter.
    vlm::appendU32(splitter, 321);
    app_->m_layout.appendRecords(splitter);
    app_->WriteSettings();
    EXPECT_EQ(readFile(path(98)), std::string(32, '\0')) << "byte 16 is cleared once the fields are written";
    app_->FinishSettingsFile();

    // A second app over the same folder, as at the next start.
    Cvlm1App next(folder_.path());
    next.ReadSettings();
    EXPECT_TRUE(next.g_bSettingsLoaded);
    EXPECT_EQ(next.m_settings.helpZoom, 140);
    EXPECT_EQ(next.TypingLanguage, 41);
    EXPECT_EQ(next.m_layout.nextSplitter(), 321);
}

TEST_F(StartupFiles, DamagedSettingsAreReportedAndReplacedByDefaults) {
    vlm::SettingsValues s;
    s.helpZoom = 170;
    s.g_nMaxOpenBooks = 3;
    // Built from non-default values (helpZoom 170, g_nMaxOpenBooks 3), so a partial read would
    // leave one of them in place of the defaults 100 and 6.
    const std::string good = vlm::serialiseSettings(s);
    std::string countPastEnd = good;
    countPastEnd[245] = '\x7F';  // the group count now runs far past the end
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"count past the end", countPastEnd},
        {"cut inside the last field", good.substr(0, good.size() - 2)},
        {"cut after the first fields", good.substr(0, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages_.clear();
        vlm::ScriptedAsker asker;
        vlm::ScopedAsker scope(asker);
        // Each damaged form is written over the settings file before the read.
        writeFile(path(100), c.bytes);
        // Each case is a start of its own: a file named at one start is named
        // again at the next.
        app_->m_damagedUserFiles.clear();
        app_->ReadSettings();
        EXPECT_FALSE(app_->g_bSettingsLoaded);
        EXPECT_EQ(app_->m_settings.helpZoom, 100);
        EXPECT_EQ(app_->m_settings.g_nMaxOpenBooks, 6) << "nothing is taken from a refused file";
        EXPECT_FALSE(app_->g_fileSettings.IsOpen()) << "no window reads layout records from it";
        // One catalogue box in the interface language names the file; no system box.
        ASSERT_EQ(asker.asked().size(), 1u);
        // The only question is the damaged-kept message naming the file; messages_ staying empty
        // shows no system box was used.
        EXPECT_EQ(asker.asked()[0].number, vlm::message::kUserFileDamagedKept);
        EXPECT_EQ(asker.asked()[0].shownName, path(100));
        EXPECT_TRUE(messages_.empty());
        EXPECT_EQ(readFile(path(100)), c.bytes) << "the damaged file is left as it is";
    }
}

TEST_F(StartupFiles, BackupReplacesTheOldCopyAndNeverLeavesAStaleOne) {
    const std::string file = path(100);
    // The backup lives in the lastexit folder, under the name backupPathFor gives this file.
    const std::string backup = vlm::backupPathFor(app_->m_folders.lastexit, file);
    writeFile(file, "new");
    writeFile(backup, "stale");
    // With the file present, its contents replace the stale backup.
    app_->BackupFile(file);
    EXPECT_EQ(readFile(backup), "new");
    fs::remove(file);
    // With the file gone, the copy fails and the old backup is removed instead of being kept.
    app_->BackupFile(file);
    EXPECT_FALSE(fs::exists(backup)) << "a failed copy must not leave the older backup for a restore";
}

TEST_F(StartupFiles, FirstStartCreatesAZeroWriteStateWithoutAQuestion) {
    // No write-state file: CheckWriteState creates one of 32 zero bytes and asks nothing.
    fs::remove(path(98));
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope(asker);
    ASSERT_TRUE(app_->CheckWriteState());
    EXPECT_EQ(readFile(path(98)), std::string(32, '\0'));
    EXPECT_TRUE(asker.asked().empty());
}

// Each case marks two files as being written when the run stopped. The restore is offered once,
// with OK putting back the last copies and Cancel leaving the files; either way the marks are
// cleared.
TEST_F(StartupFiles, InterruptedWritesAreOfferedOnceAndRestored) {
    struct Case {
        const char* name;
        int answer;
        bool restored;
    } cases[] = {{"OK restores", vlm::kOk, true}, {"Cancel leaves the files", vlm::kCancel, false}};
    for (const auto& c : cases) {
        const std::string settings = path(100), comments = path(84 + 3);
        const auto backup = [&](const std::string& p) { return vlm::backupPathFor(app_->m_folders.lastexit, p); };
        writeFile(settings, "half");
        writeFile(backup(settings), "whole settings");
        writeFile(comments, "cut");
        // No backup: the file did not exist when its first write began, so
        // the restore takes back what that write left.
        fs::remove(backup(comments));
        std::string state(32, '\0');
        // Bytes 16 and 3 are set; the files listed are entry 100 (84 + 16) and entry 87 (84 + 3),
        // in entry order.
        state[16] = 1;
        state[3] = 1;
        writeFile(path(98), state);

        std::vector<std::string> listed;
        // The restore question is answered by this hook, which keeps the listed paths and gives
        // the case's answer.
        app_->m_askRestore = [&](const std::vector<std::string>& paths) {
            listed = paths;
            return c.answer == vlm::kOk;
        };
        ASSERT_TRUE(app_->CheckWriteState()) << c.name;
        // Closed before its bytes are read back and before the next check opens it again.
        app_->g_fileWriteState.Close();
        EXPECT_EQ(listed, (std::vector<std::string>{comments, settings})) << c.name << ": in entry order";
        EXPECT_EQ(readFile(settings), c.restored ? "whole settings" : "half") << c.name;
        // With OK the comments file, which had no backup, is removed; with Cancel it stays.
        EXPECT_EQ(fs::exists(comments), !c.restored) << c.name;
        if (!c.restored) {
            EXPECT_EQ(readFile(comments), "cut") << c.name;
        }
        EXPECT_EQ(readFile(path(98)), std::string(32, '\0')) << c.name << ": asked only once";

        listed.clear();
        // A second check on the cleared state offers nothing.
        ASSERT_TRUE(app_->CheckWriteState());
        app_->g_fileWriteState.Close();
        EXPECT_TRUE(listed.empty()) << c.name;
    }
}

// With no m_askRestore hook set, the question goes to the asker as a message. Each listed path is
// followed by CRLF in its body, and the scripted OK restores the file.
TEST_F(StartupFiles, RestoreQuestionGoesThroughTheAskerWithoutADialog) {
    const std::string settings = path(100);
    writeFile(settings, "half");
    writeFile(vlm::backupPathFor(app_->m_folders.lastexit, settings), "whole");
    std::string state(32, '\0');
    state[16] = 1;
    writeFile(path(98), state);
    vlm::ScriptedAsker asker({vlm::kOk});
    vlm::ScopedAsker scope(asker);
    ASSERT_TRUE(app_->CheckWriteState());
    ASSERT_EQ(asker.asked().size(), 1u);
    EXPECT_NE(asker.asked()[0].body.find(settings + "\r\n"), std::string::npos);
    EXPECT_EQ(readFile(settings), "whole");
}

TEST_F(StartupFiles, LongWriteStateFileIsCutTo32Bytes) {
    // A 40-byte write-state file is cut back to 32 bytes by the check.
    writeFile(path(98), std::string(40, '\0'));
    ASSERT_TRUE(app_->CheckWriteState());
    app_->g_fileWriteState.Close();
    EXPECT_EQ(fs::file_size(path(98)), 32u);
}

// Byte 0 is the purge flag and byte 1 the install mode. In mode 2 a two-byte little-endian length
// and the folder follow: "\x05\x00/tmp\0" is 5 bytes, "/tmp" and its 0. A length of 4 without the
// 0 is read and written back with the 0 and a length of 5. With a length of 7, the folder ends at
// its first 0. A length of 9 with only 4 bytes left is Damaged, and so is a missing length.
TEST(StatusFile, Formats) {
    struct Case {
        const char* name;
        std::string bytes;
        vlm::StatusParse result;
        vlm::StatusValues values;
        std::string written;  // what the values write back, when not the bytes read
    } cases[] = {
        {"new", std::string(2, '\0'), vlm::StatusParse::Ok, {}},
        {"purge", std::string("\x01\x00", 2), vlm::StatusParse::Ok, {1, 0, {}}},
        {"mode 1", std::string("\x00\x01", 2), vlm::StatusParse::Ok, {0, 1, {}}},
        {"mode 2 with folder and its 0", std::string("\x00\x02\x05\x00/tmp\0", 9), vlm::StatusParse::Ok, {0, 2, "/tmp"}},
        {"mode 2 folder without its 0", std::string("\x00\x02\x04\x00/tmp", 8), vlm::StatusParse::Ok, {0, 2, "/tmp"},
         std::string("\x00\x02\x05\x00/tmp\0", 9)},
        {"mode 2 folder ending at its first 0", std::string("\x00\x02\x07\x00/tmp\0\0\0", 11), vlm::StatusParse::Ok,
         {0, 2, "/tmp"}, std::string("\x00\x02\x05\x00/tmp\0", 9)},
        {"mode 2 length past the end", std::string("\x00\x02\x09\x00/tmp", 8), vlm::StatusParse::Damaged, {}},
        {"mode 2 without a length", std::string("\x00\x02", 2), vlm::StatusParse::Damaged, {}},
        {"empty", std::string(), vlm::StatusParse::Ok, {}},
    };
    for (const auto& c : cases) {
        vlm::StatusValues v;
        EXPECT_EQ(vlm::parseStatusFile(c.bytes, v), c.result) << c.name;
        if (c.result != vlm::StatusParse::Ok) continue;
        EXPECT_EQ(v.purgeFlag, c.values.purgeFlag) << c.name;
        EXPECT_EQ(v.installMode, c.values.installMode) << c.name;
        EXPECT_EQ(v.installFolder, c.values.installFolder) << c.name;
        // An empty file parses as the defaults, but writing those back gives two zero bytes and
        // not the empty file, so that case skips the comparison.
        if (!c.bytes.empty()) EXPECT_EQ(vlm::serialiseStatusFile(v), c.written.empty() ? c.bytes : c.written) << c.name;
    }
}

TEST_F(StartupFiles, FirstStartCreatesTheStatusFile) {
    // No status file: the read creates it as two zero bytes.
    fs::remove(path(106));
    ASSERT_TRUE(app_->ReadStatusFile());
    EXPECT_EQ(readFile(path(106)), std::string(2, '\0'));
}

TEST_F(StartupFiles, InterruptedPurgeKeepsTheInstallMode) {
    // Purge byte 1, mode 2, folder "abc" with a length of 3.
    writeFile(path(106), std::string("\x01\x02\x03\x00" "abc", 7));
    writeFile(path(100), "settings");
    // The purge clears only byte 0, keeps the mode and folder, and removes the settings file.
    app_->DeleteUserData(1);
    EXPECT_EQ(readFile(path(106)), std::string("\x00\x02\x03\x00" "abc", 7));
    EXPECT_FALSE(fs::exists(path(100))) << "the settings start afresh after the purge";
}

TEST_F(StartupFiles, AnUnfinishedRemovalKeepsThePurgeByteForTheNextStart) {
    writeFile(path(106), std::string(2, '\0'));
    // A journal that ends in "complete" belongs to a finished removal, and the purge drops it
    // before running the step.
    writeFile(app_->RemovalJournalPath(), "books 3\ncomplete\n");
    bool finish = false;
    // This step writes an unfinished journal and returns false, as an interrupted removal would.
    // The purge byte then stays 1 and the journal stays on disk.
    app_->m_steps.RemoveCollectionReferences = [&] {
        EXPECT_FALSE(fs::exists(app_->RemovalJournalPath())) << "a finished removal's journal is not taken up again";
        EXPECT_EQ(readFile(path(106))[0], '\x01') << "the purge byte is on the disk before anything is removed";
        writeFile(app_->RemovalJournalPath(), "books 3\n");
        return finish;
    };
    app_->DeleteUserData(1);
    EXPECT_EQ(readFile(path(106))[0], '\x01');
    EXPECT_TRUE(fs::exists(app_->RemovalJournalPath())) << "kept for the run at the next start";

    finish = true;
    // At the next run the step finds the journal and returns true, so the purge byte goes back to
    // 0 and the journal is removed.
    app_->m_steps.RemoveCollectionReferences = [&] {
        EXPECT_TRUE(fs::exists(app_->RemovalJournalPath())) << "the run at the next start finds the journal";
        return true;
    };
    app_->DeleteUserData(1);
    EXPECT_EQ(readFile(path(106))[0], '\0');
    EXPECT_FALSE(fs::exists(app_->RemovalJournalPath()));
}

TEST_F(StartupFiles, FreeSpaceCheck) {
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope(asker);
    const std::string temp = app_->m_folders.pathtemp;
    // A need of 0 bytes passes with no question.
    EXPECT_TRUE(app_->CheckFreeSpace(0, temp)) << "free space equal to the need passes";
    EXPECT_TRUE(asker.asked().empty());
    // ~0ull is 18446744073709551615 bytes. Divided by 1000000 that is 18446744073709.55, rounded
    // up to 18446744073710 MB in the message.
    EXPECT_FALSE(app_->CheckFreeSpace(~0ull, temp));
    ASSERT_EQ(asker.asked().size(), 1u);
    EXPECT_EQ(asker.asked()[0].number, vlm::message::kGivenText);
    EXPECT_EQ(asker.asked()[0].iconId, vlm::message_icon::kWarning) << "the warning icon";
    EXPECT_NE(asker.asked()[0].body.find(temp), std::string::npos);
    EXPECT_NE(asker.asked()[0].body.find("18446744073710"), std::string::npos) << "the need in MB, rounded up";
    // The folder is framed to read left to right in an Arabic or Farsi sentence.
    EXPECT_EQ(asker.asked()[0].body, "Not enough free space on \xFD" + temp + "\xFD: 18446744073710 MB are needed")
        << "the figure is the need, and the text says so";
    // A folder that does not exist fails with question 69 instead of the free-space text.
    EXPECT_FALSE(app_->CheckFreeSpace(1, folder_.path() + "/no such folder/"));
    EXPECT_EQ(asker.askedNumbers().back(), 69);
}

TEST_F(StartupFiles, TraceHeaderComesFirstThenTheStepsSoFar) {
    app_->ReadSettings();
    ASSERT_TRUE(app_->OpenTraceFile());
    // The date is set after the trace opens, and the diagnostics written afterwards show it.
    app_->g_strProgramDate = "23/06/2014";
    app_->WriteDiagnostics();
    app_->TraceFile.Close();
    const std::string trace = readFile(app_->m_folders.pathtemp + "TempMem.Txt");
    // rfind with position 0 only matches at the start, so this checks that the header comes first.
    EXPECT_EQ(trace.rfind("--------------------- Important Information ---------\r\n", 0), 0u);
    EXPECT_NE(trace.find("Is First Running     : Yes \r\n"), std::string::npos);
    EXPECT_NE(trace.find("Language             : English \r\n"), std::string::npos);
    EXPECT_NE(trace.find("Program Date         : 23/06/2014 \r\n"), std::string::npos);
    // The system's own version lines, as the shared services found them.
    ASSERT_FALSE(app_->OsVersionText.empty());
    EXPECT_NE(trace.find("Windows Version      : " + app_->OsVersionText + " \r\n"), std::string::npos);
    const auto steps = trace.find("-------------------------- Program steps ------------\r\n");
    ASSERT_NE(steps, std::string::npos);
    // The constructor's step line is searched for only after the steps heading.
    EXPECT_NE(trace.find("Cvlm1App Constructor line 366", steps), std::string::npos);
}

// The splash bar runs against the byte total the library's dictionary header
// holds: the size of every library file the checks go through.
TEST_F(StartupFiles, TheSplashCountsAgainstTheDictionaryHeadersByteTotal) {
    // Entry 44 is parsed again here so its byte total can be compared with the sizes on disk.
    ASSERT_TRUE(app_->m_steps.ReadDictionaryHeader());
    const auto header = vlm::parseDictionaryHeader(readFile(path(44)));
    ASSERT_TRUE(header);
    std::uint64_t sizes = 0;
    for (int entry = 0; entry < app_->m_nLibraryFileCount; ++entry) sizes += std::filesystem::file_size(path(entry));
    EXPECT_EQ(header->signatureByteTotal, sizes);
    EXPECT_EQ(app_->m_nLibraryCheckTotal, sizes);
}

}  // namespace
