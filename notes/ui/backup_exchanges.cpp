/*
 * Runs the backup exchange from the backup dialog: exporting every listed backup of a series into
 * one ZIP, and importing such a ZIP into the dialog's series. Both directions ask for a file
 * through a chooser that setBackupFileChooser can replace. The export stamps the dialog's index
 * with the merge version before writing. The import feeds each archive to the dialog, shows
 * progress in status pane 1 and checks for a stop. It then turns the result status into a message.
 */
#include "notes/ui/backup_exchanges.h"

#include "app/core/library_data.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/replace_question.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/user_files.h"
#include "controls/ui/backup_dialog.h"
#include "controls/ui/exchange_file.h"
#include "notes/core/exchange_archive_path.h"
#include "platform/checked_format.h"
#include "platform/file_system.h"
#include "platform/long_operation.h"

namespace vlm::notes {

namespace {

// When set, this replaces the file dialog, and the parent and kind text are then not used.
BackupFileChooser g_chooser = nullptr;
// 10 MiB of free space is asked for in the chosen folder before anything is written.
constexpr std::uint64_t kExportRoom = 10485760;

std::optional<std::string> chooseFile(QWidget* parent, bool save, const std::string& name, int kindText) {
    if (g_chooser) return g_chooser(save, name);
    return vlm::controls::ChooseExchangeFile(parent, save, name, kindText);
}

std::string shownPath(const CShare& share, const std::string& path) {
    return PathInText(share, path);
}

}  // namespace

void exportAllBackups(CShare& share, UserFiles& files, vlm::controls::CBackupDialog& dialog, BackupExchangeSeries series) {
    const std::string name = std::string(backupExchangeEntryName(series)) + ".ZIP";
    auto chosen = chooseFile(&dialog, true, name, 0);
    // A cancelled dialog or too little room ends the export here.
    if (!chosen || !files.CheckFreeSpace(kExportRoom, folderOf(*chosen))) return;
    const std::string path = ExchangeArchivePath(*chosen);
    // The file dialog asked about the name it was given, not about the one with ".zip".
    if (path != *chosen && !askReplaceFile(share, path)) return;
    // The dialog's current list is exported, with a fresh stamp of this program's merge version.
    BackupIndex index = dialog.listed();
    index.stamp = BackupStamp(share.m_strMergeVersion);
    std::string detail;
    // On failure the detail goes only to the trace; the user sees which file was not created.
    if (!ExportBackupExchange(path, series, BackupIndexBytes(index), index.entries, &detail)) {
        share.TraceLog("backup export: " + detail);
        share.MessBox(vlm::message::kFileNotCreated, shownPath(share, path));
    }
}

void importAllBackups(CShare& share, StatusLine& status, const LibraryData& library, vlm::controls::CBackupDialog& dialog,
                      BackupExchangeSeries series) {
    const std::string name = std::string(backupExchangeEntryName(series)) + ".ZIP";
    // The subject series' texts speak of subject files; the comment series' name comment backups.
    const bool comments = series == BackupExchangeSeries::Comments;
    const auto chosen = chooseFile(&dialog, false, name, comments ? vlm::ui_string::kCommentFiles : vlm::ui_string::kSubjectFiles);
    if (!chosen) return;
    const std::string shown = shownPath(share, *chosen);
    // One archive at a time, with progress in status pane 1; Esc stops
    // between archives and keeps the backups added so far.
    BackupExchangeSteps steps;
    steps.add = [&dialog](const ImportedBackup& b) {
        return b.archiveBytes.empty() || dialog.AddBackup(b.label, b.archiveBytes);  // an empty one has nothing to keep
    };
    const std::string label = share.UiString(vlm::ui_string::kImportingBackups);
    // Starting below 0 lets the first call show even 0%; after that only a rise redraws the pane.
    int shownPercent = -1;
    // The stop flag and pending key presses are cleared so that an earlier Esc does not stop this
    // import at once.
    share.StopFlag = 0;
    longop::clearKeyPresses();
    steps.progress = [&](std::size_t done, std::size_t total) {
        // Example: 3 of 8 archives gives 37%; a total of 0 counts as 100%.
        const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
        if (percent > shownPercent && status.m_statusPane1) {
            shownPercent = percent;
            status.m_statusPane1(" " + label + " " + std::to_string(percent) + "%");
        }
        // Returning false asks the import to stop after the current archive.
        return !longop::peekAndCheckStop([&share] { return share.AskStop(); });
    };
    const auto result = ImportBackupExchange(*chosen, series, share.m_strMergeVersion, library.g_nLibraryBooks, steps);
    // The pane and the stop flag are cleared whatever the outcome.
    if (status.m_statusPane1) status.m_statusPane1({});
    share.StopFlag = 0;
    switch (result.status) {
    case BackupExchangeImport::NotOpened:
        share.TraceLog("backup import: " + result.detail);
        share.MessBox(vlm::message::kGivenText,
                      formatChecked(share.UiString(vlm::ui_string::kArchiveNotOpened), {shown}));
        return;
    case BackupExchangeImport::Damaged:
        share.TraceLog("backup import refused: " + result.detail);
        share.MessBox(vlm::message::kGivenText,
                      formatChecked(share.UiString(comments ? vlm::ui_string::kCommentBackupsNotRead
                                                            : vlm::ui_string::kArchiveNotRead),
                                    {shown}));
        return;
    case BackupExchangeImport::TooLarge:
        share.TraceLog("backup import refused: " + result.detail);
        share.MessBox(vlm::message::kGivenText, formatChecked(share.UiString(vlm::ui_string::kBackupsTooLarge),
                                       {shown, static_cast<long long>(kLargestBackupExchange >> 20)}));
        return;
    case BackupExchangeImport::NotAdded:
        // The dialog's series folder is named, as that is where a backup could not be added.
        share.MessBox(vlm::message::kFileNotCreated, shownPath(share, dialog.series().folder));
        return;
    case BackupExchangeImport::EmptyIndex:
        if (comments)
            share.MessBox(vlm::message::kGivenText,
                          formatChecked(share.UiString(vlm::ui_string::kCommentBackupListEmpty), {shown}));
        else
            share.MessBox(vlm::message::kArchiveSubjectFileEmpty);
        return;
    case BackupExchangeImport::OtherVersion: share.MessBox(vlm::message::kOtherDataVersion); return;
    case BackupExchangeImport::MissingArchive:
        share.MessBoxNaming(vlm::message::kRequiredFileNotOpened, result.missingPath);
        return;
    // No index, a stop by the user and a finished read need no message here.
    case BackupExchangeImport::NoIndex:
    case BackupExchangeImport::Stopped:
    case BackupExchangeImport::Read: return;
    }
}

void setBackupFileChooser(BackupFileChooser chooser) { g_chooser = chooser; }

}  // namespace vlm::notes
