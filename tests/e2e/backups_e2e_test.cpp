// The backup series in the running program: a comment backup made, the
// comments changed and the backup restored through the dialog; automatic
// backups skipped while nothing changed; damaged indexes reported; labels
// asked again; restores of every series byte-equal to the archive with the
// write-state bytes cleared; the dialogs grabbed in Arabic.
#include "app/core/command_numbers.h"
#include "app/core/backup_series.h"
#include "app/core/message_numbers.h"
#include "app/core/safe_write.h"
#include "platform/le_bytes.h"
#include "app/core/tree_file.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/backup_dialog.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/comment_page.h"
#include "navigation/ui/subject_sheet.h"
#include "navigation/ui/tools_sheet.h"
#include "notes/core/comment_file.h"
#include "notes/core/note_backups.h"
#include "notes/core/note_files.h"
#include "notes/core/subject_backup.h"
#include "notes/ui/subject_page.h"
#include "app/core/path_in_text.h"
#include "platform/checked_format.h"
#include "platform/long_operation.h"
#include "platform/zip/zip_writer.h"
#include "notes/ui/backup_exchanges.h"
#include "program/backup_wiring.h"
#include "search/core/result_backup.h"
#include "search/core/result_backup_series.h"
#include "search/core/saved_range_store.h"
#include "search/ui/range_summary_page.h"
#include "search/ui/saved_ranges_dialog.h"
#include "tests/e2e/range_sheet_opening.h"
#include "tests/e2e/wired_program.h"
#include "tests/frame/removal_fixture.h"
#include "tests/support/screenshot.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

using namespace vlm::command;

namespace vlm::test {
using namespace notes;
namespace {

// Replies queued for the program's asker, either at construction or with p.asker.push, before the
// step that asks; ADuplicateLabelIsAskedAbout shows each one taking a different path through
// MakeCommentBackup.
constexpr int kYes = 6, kNo = 7, kCancel = 2;
// User-file entry numbers that p.userFile turns into paths: the comment series' index, the
// comments file and the write-state file that writeStateByte reads one byte of per entry.
constexpr int kCommentIndex = 112, kCommentFile = 94, kWriteState = 98;

// The tools dock is cast to ToolsSheetDock without a check, so every caller relies on the frame's
// tools dock being of that type.
CComment& commentPage(const WiredProgram& p) {
    return *static_cast<vlm::nav::ToolsSheetDock*>(p.frame()->ToolsDock())->commentPage();
}

// Writes the file first and then reloads the page, so page.comments() and the file agree when the
// helper returns. An ASSERT failing here returns only from this helper; the calling test goes on.
void setComments(WiredProgram& p, const std::vector<Comment>& comments) {
    ASSERT_TRUE(saveComments(p.app().FileServices(), comments));
    commentPage(p).ReloadComments();
}

// The bytes are parsed against the app's merge version. On a failed parse the EXPECT fails and the
// index is returned as ParseBackupIndex left it, so the caller's size checks are what stop the
// test.
BackupIndex readIndex(const WiredProgram& p, int entry) {
    BackupIndex index;
    EXPECT_EQ(ParseBackupIndex(readFile(p.userFile(entry)), p.app().m_strMergeVersion, index), BackupIndexRead::Read);
    return index;
}

// The write-state byte of a read-write entry (the first is 84).
int writeStateByte(const WiredProgram& p, int entry) {
    // Flushed first so that the file on disk holds the write state as the program holds it now,
    // and not some earlier state.
    p.app().g_fileWriteState.Flush();
    const std::string state = readFile(p.userFile(kWriteState));
    // The entry's byte sits at its distance from 84: kCommentFile 94 reads byte 10 and
    // kCommentIndex 112 reads byte 28.
    const std::size_t at = static_cast<std::size_t>(entry - 84);
    // An offset past the end of the file reads as 0, so a state file shorter than the entry needs
    // gives the same result as a cleared byte.
    return at < state.size() ? static_cast<unsigned char>(state[at]) : 0;
}

// What the hook does with the next dialog once it shows: grab it, then restore row 0.
std::string g_shotName;
// When false, the hook grabs the dialog and counts preview rows but leaves without restoring.
// Tests that set it to false set it back to true afterwards, because the flag outlives each test.
bool g_restore = true;
// The preview list's row count as the hook last saw it, or -1 if the dialog had no preview list.
// Tests read it after the command returns.
int g_previewRows = -1;
// The work is posted on a zero-delay timer tied to the dialog, so it runs from the event loop once
// the dialog is up and not while the hook is still being called. The 80 ms wait lets the dialog
// paint before the grab. Selection and focus both go to row 0 before OnRestore. done(Rejected)
// closes the dialog only if the restore left it open, so the modal call can always return.
void grabAndRestore(controls::CBackupDialog& dialog) {
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::qWait(80);
        if (!g_shotName.empty()) vlm::test::saveScreenshot(&dialog, QString::fromStdString(g_shotName));
        g_previewRows = dialog.previewList() ? dialog.previewList()->GetItemCount() : -1;
        dialog.backupList()->Rows().SelectOnly(0);
        dialog.backupList()->Rows().SetFocus(0);
        if (g_restore) dialog.OnRestore();
        if (dialog.isVisible()) dialog.done(QDialog::Rejected);
    });
}

// The two comments most tests start from. Tests compare both the page and the file against this
// exact vector, order included.
const std::vector<Comment> kFirst{{1, 0, 10, 10, "first comment"}, {2, 0, 5, 5, "second comment"}};

}  // namespace

TEST(Backups, ACommentBackupRestoredThroughTheDialogBringsTheCommentsBack) {
    // The single queued Yes answers the restore's question 46, which is checked near the end.
    WiredProgram p("arabic", {kYes});
    ASSERT_TRUE(p.started());
    setComments(p, kFirst);
    // The file's bytes are kept to compare with the archive the backup makes and with the file the
    // restore writes back.
    const std::string original = readFile(p.userFile(kCommentFile));
    CComment& page = commentPage(p);
    // Replaces the label dialog, so OnBackup gets its label with no user input.
    page.m_askBackupLabel = [](const std::string&) { return std::optional<std::string>("before the change"); };
    page.OnBackup();

    // The first backup of a fresh series: counter 1, archive CMN1.ARS, one entry.
    const BackupIndex index = readIndex(p, kCommentIndex);
    ASSERT_EQ(index.entries.size(), 1u);
    EXPECT_EQ(index.counter, "1");
    EXPECT_EQ(index.entries[0].label, "before the change");
    EXPECT_EQ(index.entries[0].path, p.app().m_folders.lastcomm + "CMN1.ARS");
    EXPECT_EQ(readFile(index.entries[0].path), original);
    // The index length is 1028 fixed bytes plus, for its one entry, 4 bytes and the label and then
    // 4 bytes and the path. With the 17-byte label that is 1053 bytes plus the length of the path.
    EXPECT_EQ(readFile(p.userFile(kCommentIndex)).size(),
              1028u + 4 + index.entries[0].label.size() + 4 + index.entries[0].path.size());

    // The comments are changed after the backup so that the restore has something to undo, and the
    // page is checked to show the change.
    setComments(p, {{3, 0, 1, 1, "changed"}});
    ASSERT_EQ(page.comments().size(), 1u);

    g_shotName = "backups_comments_arabic.png";
    // The hook is installed only around this one command and cleared at once, so dialogs opened
    // later in the run are not driven by it.
    program::setBackupDialogHook(grabAndRestore);
    EXPECT_TRUE(p.frame()->OnCommand(kCommentBackups));
    program::setBackupDialogHook(nullptr);
    g_shotName.clear();

    // Only question 46 was asked, and it was answered by the Yes given at construction; no other
    // question came up on the way.
    EXPECT_EQ(p.asker.askedNumbers(), std::vector<int>{46});
    EXPECT_EQ(readFile(p.userFile(kCommentFile)), original) << "byte-equal to the archive";
    // The restore leaves the comments file's write-state byte cleared.
    EXPECT_EQ(writeStateByte(p, kCommentFile), 0);
    EXPECT_EQ(page.comments(), kFirst) << "the page reads the restored file";
    // The dialog rewrites the index when it closes, and that rewrite still lists the one backup.
    EXPECT_EQ(readIndex(p, kCommentIndex).entries.size(), 1u) << "the index rewritten at close keeps the backup";
}

TEST(Backups, AutomaticCommentBackupsOnlyWhenTheCommentsChanged) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    // With no comment saved yet there is nothing to back up, so no archive is made.
    EXPECT_EQ(AutoCommentBackup(p.app().FileServices()), BackupMade::Unchanged) << "no comment, no backup";
    setComments(p, kFirst);
    // Through the sheet: shown, then hidden twice without a change.
    auto* dock = p.frame()->ToolsDock();
    // The dock is shown and hidden twice, each step followed by processEvents so that its handlers
    // run before the next step. The assertion below finds a single entry: the first hide made the
    // backup of kFirst, and the second found nothing changed.
    for (int i = 0; i < 2; ++i) {
        dock->show();
        QApplication::processEvents();
        dock->hide();
        QApplication::processEvents();
    }
    ASSERT_EQ(readIndex(p, kCommentIndex).entries.size(), 1u);
    // Called directly, the backup still finds the comments equal to the newest archive.
    EXPECT_EQ(AutoCommentBackup(p.app().FileServices()), BackupMade::Unchanged);
    setComments(p, {{1, 0, 10, 10, "edited"}});
    EXPECT_EQ(AutoCommentBackup(p.app().FileServices()), BackupMade::Made);
    // A newest archive removed by hand does not stop the backups for good.
    std::filesystem::remove(readIndex(p, kCommentIndex).entries.back().path);
    EXPECT_EQ(AutoCommentBackup(p.app().FileServices()), BackupMade::Made);
    const BackupIndex index = readIndex(p, kCommentIndex);
    ASSERT_EQ(index.entries.size(), 3u);
    EXPECT_EQ(index.entries.back().path, p.app().m_folders.lastcomm + "CMN3.ARS") << "a used code is not given again";
}

TEST(Backups, ADuplicateLabelIsAskedAbout) {
    // Each case gives the replies queued, the expected result of the second backup and the labels
    // the index should then list, in order.
    const struct {
        const char* what;
        std::vector<int> answers;
        BackupMade made;
        std::vector<std::string> labels;
    } cases[] = {
        {"Yes keeps the label", {kYes}, BackupMade::Made, {"same", "same"}},
        {"No asks again", {kNo}, BackupMade::Made, {"same", "other"}},
        {"Cancel ends", {kCancel}, BackupMade::Cancelled, {"same"}},
    };
    // Each case builds its own program, so its index starts empty and the cases cannot mix.
    for (const auto& c : cases) {
        WiredProgram p("english");
        ASSERT_TRUE(p.started());
        setComments(p, kFirst);
        // The first backup takes the label "same", so that the second one meets a duplicate.
        ASSERT_EQ(MakeCommentBackup(p.app().FileServices(), [](const std::string&) { return std::optional<std::string>("same"); }),
                  BackupMade::Made);
        for (int a : c.answers) p.asker.push(a);
        int asked = 0;
        // The label function returns "same" on its first call and "other" on every later one. A
        // reply that asks again therefore gets a label that does not collide.
        const auto made = MakeCommentBackup(p.app().FileServices(), [&asked](const std::string&) {
            return std::optional<std::string>(asked++ == 0 ? "same" : "other");
        });
        EXPECT_EQ(made, c.made) << c.what;
        std::vector<std::string> labels;
        for (const auto& e : readIndex(p, kCommentIndex).entries) labels.push_back(e.label);
        EXPECT_EQ(labels, c.labels) << c.what;
        // Question 17 is asked exactly once in every case; the second label, "other", raises no
        // question.
        EXPECT_EQ(p.asker.askedNumbers(), std::vector<int>{17}) << c.what;
    }
}

TEST(Backups, DamagedIndexesAreReportedAndArchivesOutsideTheFolderIgnored) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    setComments(p, kFirst);
    // The comment series' description, whose folder the forged entries below point into.
    const BackupSeries series = backupSeries(p.app(), BackupKind::Comments);
    // An index of 1027 bytes: reported by the dialog's reader and left as it is.
    writeFile(p.userFile(kCommentIndex), std::string(1027, '\0'));
    BackupIndex listed;
    // Refusing the index asks kUserFileDamagedKept and leaves the file at its 1027 bytes.
    EXPECT_EQ(readBackupList(p.app().FileServices(), series, listed), BackupListRead::Refused);
    EXPECT_EQ(p.asker.askedNumbers(), std::vector<int>{vlm::message::kUserFileDamagedKept});
    EXPECT_EQ(readFile(p.userFile(kCommentIndex)).size(), 1027u);
    // The next backup reports it as well and makes the index again from the folder.
    EXPECT_EQ(AutoCommentBackup(p.app().FileServices()), BackupMade::Made);
    // The automatic backup's own report is recorded as question number 0, after the report from
    // the listing.
    EXPECT_EQ(p.asker.askedNumbers(), (std::vector<int>{vlm::message::kUserFileDamagedKept, 0}));
    // The rebuilt index lists the single archive that the backup just made in the folder.
    ASSERT_EQ(readIndex(p, kCommentIndex).entries.size(), 1u);

    // An entry naming a file elsewhere, or another series' archive, is not listed.
    TempFolder elsewhere;
    // The forged entries point at files that exist, so it is their place or series, not a missing
    // file, that keeps them out.
    writeFile(elsewhere.file("CMN7.ARS"), "x");
    writeFile(series.folder + "SUB7.ARS", "x");
    BackupIndex index = readIndex(p, kCommentIndex);
    index.entries.push_back({"outside", elsewhere.file("CMN7.ARS")});
    index.entries.push_back({"other series", series.folder + "SUB7.ARS"});
    // A path that starts in the series folder but climbs out of it with ".." is not listed either.
    index.entries.push_back({"climbing out", series.folder + "../CMN7.ARS"});
    writeFile(p.userFile(kCommentIndex), BackupIndexBytes(index));
    ASSERT_EQ(readBackupList(p.app().FileServices(), series, listed), BackupListRead::Listed);
    // Of the four entries in the index, only the real archive is listed.
    ASSERT_EQ(listed.entries.size(), 1u);
    // Listing leaves the file outside the folder where it was.
    EXPECT_TRUE(std::filesystem::exists(elsewhere.file("CMN7.ARS")));
}

TEST(Backups, RestoresOfEachSeriesAreByteEqualAndClearTheWriteState) {
    WiredProgram p("english", {kYes, kYes});
    ASSERT_TRUE(p.started());
    Cvlm1App& app = p.app();

    // Subjects: both files from the archive's two parts.
    writeFile(p.userFile(90), "tree bytes");
    writeFile(p.userFile(91), "state");
    ASSERT_EQ(AutoSubjectBackup(app.FileServices()), BackupMade::Made);
    // A second backup straight after the first finds nothing changed.
    EXPECT_EQ(AutoSubjectBackup(app.FileServices()), BackupMade::Unchanged);
    const std::string subjectArchive = readIndex(p, 113).entries.back().path;
    writeFile(p.userFile(90), "other tree");
    // Entry 91 is emptied so the check below shows that the restore writes it back, not merely
    // that it was never touched.
    writeFile(p.userFile(91), "");
    ASSERT_TRUE(RestoreSubjectBackup(app.FileServices(), subjectArchive));
    EXPECT_EQ(readFile(p.userFile(90)), "tree bytes");
    EXPECT_EQ(readFile(p.userFile(91)), "state");
    // Each byte is between 0 and 255, so a sum of 0 means both bytes are 0.
    EXPECT_EQ(writeStateByte(p, 90) + writeStateByte(p, 91), 0);

    // Results: always a new archive, restored into 96, 97 and 95.
    writeFile(p.userFile(96), "results");
    writeFile(p.userFile(97), "hits");
    writeFile(p.userFile(95), "statements");
    ASSERT_EQ(search::AutoResultBackup(app.FileServices()), BackupMade::Made);
    // Results are never compared with the last archive, so two calls in a row give two entries.
    ASSERT_EQ(search::AutoResultBackup(app.FileServices()), BackupMade::Made) << "no comparison for results";
    const BackupIndex results = readIndex(p, 111);
    ASSERT_EQ(results.entries.size(), 2u);
    // rfind with position 0 can only match at the start, so this checks that the label begins with
    // "Search : ".
    EXPECT_EQ(results.entries[0].label.rfind("Search : ", 0), 0u);
    for (int entry : {95, 96, 97}) writeFile(p.userFile(entry), "changed");
    // The older of the two archives is restored after all three files were overwritten, and each
    // file gets its own bytes back.
    ASSERT_TRUE(search::RestoreResultBackup(app.FileServices(), results.entries[0].path));
    EXPECT_EQ(readFile(p.userFile(96)), "results");
    EXPECT_EQ(readFile(p.userFile(97)), "hits");
    EXPECT_EQ(readFile(p.userFile(95)), "statements");
    EXPECT_EQ(writeStateByte(p, 95) + writeStateByte(p, 96) + writeStateByte(p, 97), 0);

    // An archive whose lengths do not add up is refused and changes nothing.
    writeFile(subjectArchive, readFile(subjectArchive).substr(0, 12));
    EXPECT_FALSE(RestoreSubjectBackup(app.FileServices(), subjectArchive));
    EXPECT_EQ(readFile(p.userFile(90)), "tree bytes");
    EXPECT_EQ(p.asker.askedNumbers().back(), vlm::message::kUserFileDamagedKept);
}

// An archive of each series cut to half on disk, then Restore in its dialog
// (Alt+F7 for the results): named once as a damaged file of the user's, not
// as a library file, and kept as it is with the files it would replace.
TEST(Backups, ADamagedArchiveIsNamedAsTheUsersOwnFileAndKept) {
    // For each series: the command that opens its dialog, its index entry, the question asked
    // before files are replaced, the files a restore would replace, and the function that makes a
    // backup of it.
    const struct {
        const char* name;
        int command, index, question;
        std::vector<int> files;
        BackupMade (*backup)(const UserFileServices&);
    } series[] = {
        {"results", kResultBackups, 111, vlm::message::kResultReplacedByBackup, {95, 96, 97}, search::AutoResultBackup},
        {"comments", kCommentBackups, kCommentIndex, vlm::message::kCommentsReplacedByBackup, {kCommentFile},
         AutoCommentBackup},
        {"subjects", kSubjectBackups, 113, vlm::message::kSubjectsReplacedByBackup, {90, 91}, AutoSubjectBackup},
    };
    for (const auto& s : series) {
        SCOPED_TRACE(s.name);
        WiredProgram p("english");
        ASSERT_TRUE(p.started());
        setComments(p, kFirst);
        // Every series' files are given content, along with the comments above, so whichever
        // series a case makes a backup of has something to store.
        for (const int entry : {90, 91, 95, 96, 97}) writeFile(p.userFile(entry), "entry " + std::to_string(entry));
        ASSERT_EQ(s.backup(p.app().FileServices()), BackupMade::Made);
        const std::string archive = readIndex(p, s.index).entries.back().path;
        std::string cut = readFile(archive);
        // Halving the size gives, for example, 40 bytes from an 80-byte archive.
        cut.resize(cut.size() / 2);
        writeFile(archive, cut);
        std::map<int, std::string> kept;
        // The files the restore would replace are copied first, so the check at the end can show
        // none of them changed.
        for (const int entry : s.files) kept[entry] = readFile(p.userFile(entry));
        // The number of questions asked so far, so that only the ones this command asks are
        // checked.
        const std::size_t before = p.asker.asked().size();

        // The Yes answers s.question, which lets the restore go on and reach the cut archive.
        p.asker.push(kYes);
        program::setBackupDialogHook(grabAndRestore);
        EXPECT_TRUE(p.frame()->OnCommand(s.command));
        program::setBackupDialogHook(nullptr);

        std::vector<vlm::AskRequest> asked = p.asker.asked();
        asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(before));
        // Exactly two questions: the replace question, then the damaged-file report whose
        // shownName is the archive itself.
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].number, s.question);
        EXPECT_EQ(asked[1].number, vlm::message::kUserFileDamagedKept);
        EXPECT_EQ(asked[1].shownName, archive) << "it names the archive";
        EXPECT_EQ(readFile(archive), cut) << "the archive kept as it is";
        for (const auto& [entry, bytes] : kept) EXPECT_EQ(readFile(p.userFile(entry)), bytes) << entry;
    }
}

// The user's own lists of backups and saved ranges, and a saved range,
// damaged on disk, then opened where the user opens them (Alt+F7, the
// comment backups, Alt+F8, the range sheet's saved scopes): each is named
// once as a damaged file of the user's, not as a library file to install
// again, and kept as it is; the dialog lists nothing.
TEST(Backups, ADamagedBackupListOrSavedRangeIsNamedAsTheUsersOwnFileAndKept) {
    // An entry count far past the end of the file; the stamp is not reached.
    const std::string countPastTheEnd = std::string(1024, '\0') + "\xff\xff\xff\xf0";
    // How each case reaches its file: a key sequence, OnCommand, the range sheet's saved scopes,
    // or loading a saved range through the saved-ranges dialog.
    enum class Opened { Key, Command, SavedScopes, SavedRange };
    const struct {
        const char* name;
        int entry;  // the damaged file's; 0: the saved range's archive
        std::string bytes;
        Opened opened;
        int command;
        QKeySequence key;
    } cases[] = {
        {"result backups F6000", 111, countPastTheEnd, Opened::Key, kResultBackups, QKeySequence("Alt+F7")},
        {"comment backups F6001", kCommentIndex, countPastTheEnd, Opened::Command, kCommentBackups, {}},
        {"subject backups F6002", 113, countPastTheEnd, Opened::Key, kSubjectBackups, QKeySequence("Alt+F8")},
        {"subject backups F6002 of 1,027 zero bytes", 113, std::string(1027, '\0'), Opened::Key, kSubjectBackups,
         QKeySequence("Alt+F8")},
        {"saved ranges F6004", 115, countPastTheEnd, Opened::SavedScopes, 0, {}},
        {"a saved range's archive", 0, {}, Opened::SavedRange, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WiredProgram p("english");
        ASSERT_TRUE(p.started());
        // Most cases take their path and bytes from the table. For the saved range's archive both
        // are filled in later, once the range has been saved and cut.
        std::string path, bytes = c.bytes;
        if (c.entry != 0) {
            path = p.userFile(c.entry);
            writeFile(path, bytes);
        }
        // Saved Results is offered while a result archive is there.
        if (c.command == kResultBackups) {
            // UpdateActions runs after the archive is written, so the Saved Results action is on
            // when Alt+F7 is sent.
            writeFile(p.app().m_folders.lastsrch + "SRC1.ARS", "an archive the index no longer lists");
            p.frame()->UpdateActions();
        }
        // The number of questions asked before this case, so that only the ones it raises are
        // checked.
        const std::size_t before = p.asker.asked().size();
        int listedRows = -1;
        if (c.opened == Opened::Key || c.opened == Opened::Command) {
            // Static so that the hook lambda, which captures nothing, can write to it. It is reset
            // for every case because it keeps its value across the loop.
            static int s_rows;
            s_rows = -1;
            program::setBackupDialogHook([](controls::CBackupDialog& dialog) {
                QTimer::singleShot(0, &dialog, [&dialog] {
                    s_rows = dialog.backupList()->GetItemCount();
                    dialog.done(QDialog::Rejected);
                });
            });
            if (c.opened == Opened::Key) {
                // The frame is made the active window so that the key sequence reaches its
                // shortcuts.
                QApplication::setActiveWindow(p.frame());
                QTest::keySequence(p.frame(), c.key);
            } else {
                EXPECT_TRUE(p.frame()->OnCommand(c.command));
            }
            program::setBackupDialogHook(nullptr);
            listedRows = s_rows;
        } else {
            // Page 3 of the range sheet is cast to CSelsrch without a check.
            ASSERT_TRUE(withRangeSheet(*p.frame(), [&](CAllControlsSheet& sheet) {
                sheet.setActivePage(3);
                auto* summary = static_cast<CSelsrch*>(sheet.page(3));
                if (c.opened == Opened::SavedScopes) {
                    // Refused before the saved-ranges dialog would list it.
                    summary->OnSavedScopes();
                    return;
                }
                // A range saved, then its archive cut to half and restored.
                summary->m_askName = [](const std::string&) { return std::optional<std::string>("saved"); };
                ASSERT_TRUE(summary->SaveRange());
                search::SavedRangeIndex index;
                // The store's index is read back to find the archive of the one saved range, which
                // is then cut to half its size.
                ASSERT_EQ(summary->store().ReadIndex(index), search::SavedRangeStore::Status::Ok);
                ASSERT_EQ(index.entries.size(), 1u);
                path = summary->store().ArchiveOf(index.entries[0]);
                bytes = readFile(path);
                bytes.resize(bytes.size() / 2);
                writeFile(path, bytes);
                p.asker.push(kYes);  // replace the range with the saved one
                // Runs once the CSaveRang dialog is modal. It records how many rows it lists, then
                // selects row 0, focuses it and loads it.
                whenModal<CSaveRang>([&](CSaveRang& dialog) {
                    listedRows = dialog.list()->GetItemCount();
                    dialog.list()->Rows().SelectOnly(0);
                    dialog.list()->Rows().SetFocus(0);
                    dialog.OnLoad();
                });
                summary->OnSavedScopes();
            }));
        }
        std::vector<vlm::AskRequest> asked = p.asker.asked();
        asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(before));
        // The replace question comes first and is answered by the queued Yes. It is removed here
        // so that the checks after this branch look only at the damage report. The dialog listed
        // the range because only its archive, not the index, was cut.
        if (c.opened == Opened::SavedRange) {
            ASSERT_FALSE(asked.empty());
            EXPECT_EQ(asked[0].number, vlm::message::kRangeReplacedBySaved);
            asked.erase(asked.begin());
            EXPECT_EQ(listedRows, 1);
        } else if (c.opened != Opened::SavedScopes) {
            EXPECT_EQ(listedRows, 0) << "the dialog lists nothing";
        }
        ASSERT_EQ(asked.size(), 1u) << "one message";
        EXPECT_EQ(asked[0].number, vlm::message::kUserFileDamagedKept) << "not the library's message 5";
        EXPECT_EQ(asked[0].shownName, path) << "it names the file";
        EXPECT_EQ(readFile(path), bytes) << "kept as it is";
    }
}

TEST(Backups, F5010ExportedAndImportedTwiceThroughTheCommentPageMergesOnce) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    setComments(p, kFirst);
    CComment& page = commentPage(p);
    TempFolder out;
    // A chosen name with another extension gets ".zip" after the whole name.
    page.m_chooseExportFile = [&out](QWidget*) { return std::optional<std::string>(out.file("comments.txt")); };
    page.OnExportZip();
    // ".zip" is added to the whole chosen name: "comments.txt" becomes "comments.txt.zip".
    const std::string zip = out.file("comments.txt.zip");
    ASSERT_TRUE(std::filesystem::exists(zip));

    const Comment own{3, 0, 1, 1, "own"};
    // Only the "own" comment is left, so the first import has kFirst to add to it.
    setComments(p, {own});
    page.m_chooseImportFile = [&zip](QWidget*) { return std::optional<std::string>(zip); };
    page.OnImportZip();
    // The first import adds both of kFirst's comments and asks nothing.
    EXPECT_TRUE(p.asker.askedNumbers().empty()) << "comments were added: nothing to say";
    page.OnImportZip();
    // The merged list keeps the existing comment first, then the imported ones in the archive's
    // order.
    const std::vector<Comment> merged{own, kFirst[0], kFirst[1]};
    EXPECT_EQ(page.comments(), merged);
    std::vector<Comment> stored;
    ASSERT_TRUE(loadComments(p.app().FileServices(), stored));
    EXPECT_EQ(stored, merged) << "the merge is written";
    // The second import added nothing, and says so, the archive's path
    // framed to read left to right in any interface.
    ASSERT_EQ(p.asker.askedNumbers(), std::vector<int>{0});
    // The message wraps the zip's path between two \xFD bytes.
    EXPECT_EQ(p.asker.asked()[0].firstText,
              "The archive \xFD" + zip + "\xFD holds no comment that is not here already: nothing was added.");
}

// The file dialog asked about the name chosen; the one with ".zip" after it
// is asked about before it is replaced.
TEST(Backups, TheCommentExportAsksBeforeReplacingTheNameWithZip) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    setComments(p, kFirst);
    CComment& page = commentPage(p);
    TempFolder out;
    const std::string zip = out.file("comments.zip");
    writeFile(zip, "the user's own archive");
    // A name without an extension becomes comments.zip, which already holds the user's own
    // archive.
    page.m_chooseExportFile = [&out](QWidget*) { return std::optional<std::string>(out.file("comments")); };
    // Answering No to question 0 leaves the existing archive as it was.
    p.asker.push(kNo);
    page.OnExportZip();
    EXPECT_EQ(p.asker.askedNumbers(), std::vector<int>{0});
    EXPECT_EQ(readFile(zip), "the user's own archive") << "No keeps it";
    p.asker.push(kYes);
    page.OnExportZip();
    EXPECT_NE(readFile(zip), "the user's own archive");
    // A zip file starts with the bytes "PK", so the replaced file is a zip written by the export.
    EXPECT_EQ(readFile(zip).substr(0, 2), "PK");
}

// The path that exchangeFile hands out for both export and import. Each test sets it before
// installing the chooser.
std::string g_exchangeZip;
// Both arguments are ignored; every call gets g_exchangeZip.
std::optional<std::string> exchangeFile(bool, const std::string&) { return g_exchangeZip; }
// Exports the whole series, then imports the same file twice in one session of the dialog before
// closing it.
void exportThenImportTwice(controls::CBackupDialog& dialog) {
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.OnListCommand(dialog.backupList(), controls::kCmdExportFile);
        dialog.OnListCommand(dialog.backupList(), controls::kCmdImportFile);
        dialog.OnListCommand(dialog.backupList(), controls::kCmdImportFile);
        dialog.done(QDialog::Rejected);
    });
}

// Imports the chosen file once, then closes the dialog.
void importOnce(controls::CBackupDialog& dialog) {
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.OnListCommand(dialog.backupList(), controls::kCmdImportFile);
        dialog.done(QDialog::Rejected);
    });
}

TEST(Backups, AllCommentBackupsExchangedAsF6001) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    setComments(p, kFirst);
    // The first backup, with the automatic label.
    ASSERT_EQ(AutoCommentBackup(p.app().FileServices()), BackupMade::Made);
    // One comment on a book the library does not have is left out on import.
    setComments(p, {{1, 0, 3, 3, "kept"}, {99999, 0, 1, 1, "personal"}});
    // The second backup is labelled "second". The export below therefore holds two archives.
    ASSERT_EQ(MakeCommentBackup(p.app().FileServices(), [](const std::string&) { return std::optional<std::string>("second"); }),
              BackupMade::Made);
    TempFolder out;
    g_exchangeZip = out.file("F6001.ZIP");
    notes::setBackupFileChooser(exchangeFile);
    program::setBackupDialogHook(exportThenImportTwice);
    program::runCommentBackups(p.app(), *p.frame());
    program::setBackupDialogHook(nullptr);
    notes::setBackupFileChooser(nullptr);

    const BackupIndex index = readIndex(p, kCommentIndex);
    // Two backups of the user's plus two from each import make six entries. Entries 2 and 3 come
    // from the first import, 4 and 5 from the second. The imported "second" becomes "second_1" at
    // entry 3, then "second_1_1" at entry 5, whose code goes on to 6.
    ASSERT_EQ(index.entries.size(), 6u);
    EXPECT_EQ(index.entries[3].label, "second_1");
    EXPECT_EQ(index.entries[5].label, "second_1_1");
    EXPECT_EQ(index.entries[5].path, p.app().m_folders.lastcomm + "CMN6.ARS");
    // The first imported archive has the same bytes as the backup it was exported from.
    EXPECT_EQ(readFile(index.entries[2].path), readFile(index.entries[0].path));
    const auto imported = parseCommentFile(readFile(index.entries[3].path));
    ASSERT_TRUE(imported);
    // The comment on book 99999 is left out; only "kept" is stored.
    EXPECT_EQ(*imported, (std::vector<Comment>{{1, 0, 3, 3, "kept"}}));
    EXPECT_TRUE(p.asker.askedNumbers().empty());

    // A file whose index names an archive it lacks adds nothing and names the archive.
    g_exchangeZip = out.file("partial.zip");
    {
        auto zip = CreateZip(g_exchangeZip);
        // The index names CMN9.ARS, but the zip holds no entry of that name, only the index.
        const BackupIndex partial{p.app().m_strMergeVersion.substr(0, 8), "9", {{"gone", "C:\\old\\CMN9.ARS"}}};
        ASSERT_TRUE(zip && zip->ZipAdd("F6001", BackupIndexBytes(partial)) && zip->CloseZipZ());
    }
    notes::setBackupFileChooser(exchangeFile);
    program::setBackupDialogHook(importOnce);
    program::runCommentBackups(p.app(), *p.frame());
    program::setBackupDialogHook(nullptr);
    notes::setBackupFileChooser(nullptr);
    // The import reports this with question 16 alone and adds no entry.
    EXPECT_EQ(p.asker.askedNumbers(), std::vector<int>{16});
    EXPECT_EQ(readIndex(p, kCommentIndex).entries.size(), 6u);
}

// An exchange file written as another installation would: its index (paths
// of that installation) and one entry per archive.
void writeExchange(const std::string& zipPath, const char* indexName, const std::string& stamp,
                   const std::vector<std::pair<std::string, std::string>>& archives) {
    // The index lists one entry per archive, labelled "from " plus the archive's name, with a path
    // under D:\other\. The archive bytes go into the zip under that same name.
    BackupIndex index{stamp, "9", {}};
    for (const auto& [name, bytes] : archives) index.entries.push_back({"from " + name, "D:\\other\\" + name});
    auto zip = CreateZip(zipPath);
    // These ASSERTs stop only this helper; the calling test goes on to use whatever file was
    // written.
    ASSERT_TRUE(zip && zip->ZipAdd(indexName, BackupIndexBytes(index)));
    for (const auto& [name, bytes] : archives) ASSERT_TRUE(zip->ZipAdd(name, bytes));
    ASSERT_TRUE(zip->CloseZipZ());
}

// A card of a book the library lacks is left out with the nodes under it,
// so the imported tree's levels stay whole and the subject dialog shows it.
TEST(Backups, ImportedSubjectBackupsKeepTheirTreeLevelsWhole) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    // One past the library's book count, so the card belongs to a book the library lacks.
    const int personal = p.app().g_nLibraryBooks + 1;
    _Memhold personalCard = cardNode(personal, "personal card");
    _Memhold under = cardNode(3, "note under it");
    // Level 3 puts this node under the personal card, so leaving the card out must leave it out
    // too.
    under.level = 3;
    const std::string nodes = vlm::WriteTreeNodes(
        {{"", 1, 1, "Subject"}, personalCard, under, cardNode(2, "library card")}, vlm::kTreeKeyLength);
    TempFolder out;
    g_exchangeZip = out.file("F6002.ZIP");
    writeExchange(g_exchangeZip, "F6002", p.app().m_strMergeVersion.substr(0, 8),
                  {{"SUB4.ARS", SubjectBackupArchiveBytes(nodes, vlm::WriteTreeState({0, {}, {}}))}});
    // The subject index is removed so that the import starts from an empty series and adds one
    // entry.
    std::filesystem::remove(p.userFile(113));
    notes::setBackupFileChooser(exchangeFile);
    program::setBackupDialogHook(importOnce);
    program::runSubjectBackups(p.app(), *p.frame());
    program::setBackupDialogHook(nullptr);
    notes::setBackupFileChooser(nullptr);

    const BackupIndex index = readIndex(p, 113);
    ASSERT_EQ(index.entries.size(), 1u);
    std::string tree, state;
    ASSERT_TRUE(ParseSubjectBackupArchive(readFile(index.entries[0].path), tree, state));
    std::vector<_Memhold> kept;
    // ReadTreeNodes returns nullopt when it reads the nodes without error.
    ASSERT_EQ(vlm::ReadTreeNodes(tree, vlm::kTreeKeyLength, kept, "tree"), std::nullopt);
    std::string why;
    EXPECT_TRUE(vlm::TreeNodesConsistent(kept, &why)) << why;
    std::vector<std::string> texts;
    for (const auto& n : kept) texts.push_back(n.text);
    // Only the root and the card of a book in the library remain.
    EXPECT_EQ(texts, (std::vector<std::string>{"Subject", "library card"}));

    // The dialog lists it with its preview.
    g_restore = false;
    program::setBackupDialogHook(grabAndRestore);
    program::runSubjectBackups(p.app(), *p.frame());
    program::setBackupDialogHook(nullptr);
    g_restore = true;
    EXPECT_EQ(g_previewRows, 2);
}

// A comment backups' file the import refuses is named for what it lacks,
// comment backups, in each interface language; the subject series keeps
// its own texts.
TEST(Backups, ARefusedCommentBackupsFileSpeaksOfCommentBackups) {
    for (const char* language : {"english", "arabic", "farsi"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        // The first 8 bytes of the merge version serve as the index's stamp.
        const std::string stamp = p.app().m_strMergeVersion.substr(0, 8);
        std::string damagedIndex = BackupIndexBytes({stamp, "9", {{"one", "D:\\other\\CMN1.ARS"}, {"two", "D:\\other\\CMN2.ARS"}}});
        damagedIndex.resize(damagedIndex.size() - 6);  // the last entry runs past the end
        const struct {
            const char* what;
            std::string index;
            int text;
        } cases[] = {
            {"an index whose entries do not fit", damagedIndex, ui_string::kCommentBackupsNotRead},
            {"an empty index", "", ui_string::kCommentBackupListEmpty},
        };
        TempFolder out;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            g_exchangeZip = out.file("F6001.ZIP");
            // The earlier case's zip is removed so that CreateZip starts a fresh file.
            std::filesystem::remove(g_exchangeZip);
            {
                auto zip = CreateZip(g_exchangeZip);
                ASSERT_TRUE(zip && zip->ZipAdd("F6001", c.index) && zip->CloseZipZ());
            }
            const std::size_t before = p.asker.asked().size();
            notes::setBackupFileChooser(exchangeFile);
            program::setBackupDialogHook(importOnce);
            program::runCommentBackups(p.app(), *p.frame());
            program::setBackupDialogHook(nullptr);
            notes::setBackupFileChooser(nullptr);
            // Each refused import adds exactly one question, number 0. Its text is the series' own
            // string with the zip's path put in through PathInText.
            ASSERT_EQ(p.asker.asked().size(), before + 1);
            const AskRequest shown = p.asker.asked().back();
            EXPECT_EQ(shown.number, 0);
            EXPECT_EQ(shown.firstText, formatChecked(p.app().UiString(c.text), {vlm::PathInText(p.app(), g_exchangeZip)}));
            // The comment texts differ from the subject series' kArchiveNotRead.
            EXPECT_NE(p.app().UiString(c.text), p.app().UiString(ui_string::kArchiveNotRead)) << "no subject file";
        }
    }
}

// The import reads one archive at a time with its progress in status pane
// 1; Esc stops it between archives, and what was added stays.
TEST(Backups, EscStopsTheImportOfAllBackupsWithProgressShown) {
    WiredProgram p("english", {kYes});  // message 37: stop
    ASSERT_TRUE(p.started());
    const std::string stamp = p.app().m_strMergeVersion.substr(0, 8);
    std::vector<std::pair<std::string, std::string>> archives;
    for (int i = 1; i <= 3; ++i)
        archives.push_back({"CMN" + std::to_string(i) + ".ARS",
                            serializeCommentFile({{2, 0, 1, static_cast<std::uint32_t>(i), "kept"}}, stamp)});
    TempFolder out;
    g_exchangeZip = out.file("F6001.ZIP");
    writeExchange(g_exchangeZip, "F6001", stamp, archives);
    // The comment index is removed so that every entry it lists afterwards came from the import.
    std::filesystem::remove(p.userFile(kCommentIndex));

    std::vector<std::string> shown;
    // The pane's handler is wrapped so that each text is recorded and still passed on. The
    // original handler is put back once the dialog has closed.
    const auto pane = p.app().m_statusPane1;
    p.app().m_statusPane1 = [&shown, pane](const std::string& text) {
        shown.push_back(text);
        if (pane) pane(text);
    };
    notes::setBackupFileChooser(exchangeFile);
    program::setBackupDialogHook([](controls::CBackupDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            // Esc while the first archive is read.
            QTimer::singleShot(0, [] { longop::recordKeyPress(Qt::Key_Escape); });
            dialog.OnListCommand(dialog.backupList(), controls::kCmdImportFile);
            // The backup list's row count after the import stopped, kept in g_previewRows.
            g_previewRows = dialog.backupList()->GetItemCount();
            dialog.done(QDialog::Rejected);
        });
    });
    program::runCommentBackups(p.app(), *p.frame());
    program::setBackupDialogHook(nullptr);
    notes::setBackupFileChooser(nullptr);
    p.app().m_statusPane1 = pane;

    // Fewer than three rows means the import stopped before the last archive.
    EXPECT_LT(g_previewRows, 3) << "the import went on after Esc";
    EXPECT_EQ(p.asker.askedNumbers(), std::vector<int>{37});
    ASSERT_FALSE(shown.empty());
    // The first text shown is a space, the importing text and " 0%"; the last one empties the
    // pane.
    EXPECT_EQ(shown.front(), " " + p.app().UiString(vlm::ui_string::kImportingBackups) + " 0%");
    EXPECT_EQ(shown.back(), "") << "the pane is emptied at the end";
    // The index lists as many entries as the dialog showed rows, so what was added before Esc was
    // written.
    EXPECT_EQ(readIndex(p, kCommentIndex).entries.size(), static_cast<std::size_t>(g_previewRows));
}

// The import stopped at any step of its writes (a kill, a power loss): after
// the next start's restore every archive in the series' folder is whole and
// listed by the index, so nothing imported is silently lost or orphaned.
int g_stopAtStep = 0, g_stepsSeen = 0;
TEST(Backups, AnImportStoppedAtAnyStepLeavesEveryArchiveWholeAndListed) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    const std::string stamp = p.app().m_strMergeVersion.substr(0, 8);
    std::vector<std::pair<std::string, std::string>> archives;
    for (int i = 1; i <= 3; ++i)
        archives.push_back({"CMN" + std::to_string(i) + ".ARS",
                            serializeCommentFile({{2, 0, 1, static_cast<std::uint32_t>(i), "imported"}}, stamp)});
    TempFolder out;
    g_exchangeZip = out.file("F6001.ZIP");
    writeExchange(g_exchangeZip, "F6001", stamp, archives);
    const std::string index = p.userFile(kCommentIndex), folder = p.app().m_folders.lastcomm,
                      lastexit = p.app().m_folders.lastexit;
    // A user with backups of their own already listed.
    setComments(p, kFirst);
    ASSERT_EQ(AutoCommentBackup(p.app().FileServices()), BackupMade::Made);
    // The folder's files, the index and the flushed write state are copied once, so that each step
    // below can start again from the same disk.
    const auto before = snapshot(folder);
    const std::string indexBefore = readFile(index);
    ASSERT_FALSE(indexBefore.empty());
    p.app().g_fileWriteState.Flush();
    const std::string stateBefore = readFile(p.userFile(kWriteState));

    int reached = 0;
    // Step n makes the child exit at the n-th rewrite step. A child that finishes without reaching
    // step n exits with 3, which ends the loop; the limit of 200 caps it otherwise.
    for (int n = 1; n < 200; ++n) {
        SCOPED_TRACE("step " + std::to_string(n));
        // Folder, index and write state are put back, and the index's backup copy under lastexit
        // is removed, so no step starts from what an earlier one left.
        for (const auto& item : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(item.path());
        for (const auto& [path, bytes] : before) writeFile(path, bytes);
        writeFile(index, indexBefore);
        writeFile(p.userFile(kWriteState), stateBefore);
        std::filesystem::remove(vlm::backupPathFor(lastexit, index));

        // The child process exits on the spot at the chosen step, leaving the disk as a kill
        // would, while the parent goes on to check the result.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_stopAtStep = n;
            // The hook counts every rewrite step in the child and exits at step n without running
            // any cleanup.
            vlm::setRewriteStepHook([](const char*) {
                if (++g_stepsSeen == g_stopAtStep) ::_exit(0);
            });
            notes::setBackupFileChooser(exchangeFile);
            program::setBackupDialogHook(importOnce);
            program::runCommentBackups(p.app(), *p.frame());
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 3) break;
        ASSERT_EQ(WEXITSTATUS(status), 0);
        reached = n;

        // The next start's restore of a rewrite cut short.
        const std::string state = readFile(p.userFile(kWriteState));
        // The index's write-state byte (offset 28) set to 1 means its rewrite was cut short. The
        // files are then restored from lastexit, as the next start would, and the call is expected
        // to return an empty result.
        if (state.size() > kCommentIndex - 84 && state[kCommentIndex - 84] == 1)
            ASSERT_TRUE(vlm::restoreFromBackups(lastexit, {index}).empty());
        BackupIndex listed;
        // After every step the index must parse, list every .ARS file in the folder, and each such
        // file must parse as a whole comment file.
        ASSERT_EQ(ParseBackupIndex(readFile(index), p.app().m_strMergeVersion, listed), BackupIndexRead::Read);
        std::set<std::string> names;
        for (const auto& e : listed.entries) names.insert(std::filesystem::path(e.path).filename().string());
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            const std::string name = item.path().filename().string();
            if (item.path().extension() != ".ARS") continue;
            EXPECT_TRUE(names.count(name)) << name << " lies in the folder but no index lists it";
            EXPECT_TRUE(parseCommentFile(readFile(item.path().string()))) << name << " is torn";
        }
    }
    // At least three steps passed means the hook did fire during the import's writes.
    EXPECT_GE(reached, 3) << "the hook saw the import's writes";
    // The user's backups and index are put back as they were before the loop.
    for (const auto& item : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(item.path());
    for (const auto& [path, bytes] : before) writeFile(path, bytes);
    writeFile(index, indexBefore);
}

TEST(Backups, TheDialogsInArabic) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    setComments(p, kFirst);
    ASSERT_EQ(AutoCommentBackup(p.app().FileServices()), BackupMade::Made);
    setComments(p, {{2, 0, 7, 7, "x"}});
    // The Arabic label is converted with UnicodeToCode before it is given to MakeCommentBackup.
    const std::string label = p.app().UnicodeToCode(QString::fromUtf8("نسخة الصباح"));
    ASSERT_EQ(MakeCommentBackup(p.app().FileServices(), [&label](const std::string&) { return std::optional<std::string>(label); }),
              BackupMade::Made);
    // SaveSubjects writes the subject files so that the automatic subject backup has something to
    // store.
    static_cast<vlm::nav::SubjectSheetDock*>(p.frame()->SubjectDock())->subjectPage()->SaveSubjects();
    ASSERT_EQ(AutoSubjectBackup(p.app().FileServices()), BackupMade::Made);
    ASSERT_EQ(search::AutoResultBackup(p.app().FileServices()), BackupMade::Made);
    // For each dialog: the function that runs it, the name of its screenshot, and the preview rows
    // expected, where -2 means the count is not checked.
    const struct {
        bool (*run)(Cvlm1App&, CMainFrame&);
        const char* shot;
        int previewRows;
    } dialogs[] = {
        {program::runCommentBackups, "backups_comment_dialog_arabic.png", 2},
        {program::runSubjectBackups, "backups_subject_dialog_arabic.png", -2},
        {program::runResultBackups, "backups_result_dialog_arabic.png", -2},
    };
    g_restore = false;
    program::setBackupDialogHook(grabAndRestore);
    for (const auto& d : dialogs) {
        g_shotName = d.shot;
        // With g_restore false the hook closes each dialog without restoring, and each run is
        // expected to return false.
        EXPECT_FALSE(d.run(p.app(), *p.frame())) << d.shot;
        // For the comment dialog, row 0's preview shows 2 rows, as many as kFirst has comments.
        if (d.previewRows != -2) EXPECT_EQ(g_previewRows, d.previewRows) << d.shot;
    }
    program::setBackupDialogHook(nullptr);
    g_restore = true;
    g_shotName.clear();
}

}  // namespace vlm::test
