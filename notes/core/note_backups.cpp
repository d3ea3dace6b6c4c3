/*
 * Makes, refreshes automatically and restores the backup archives of the comment file and of the
 * subject tree and state files. Every backup goes through appendBackup on the series of its kind,
 * and automatic ones set skipWhenUnchanged and use a date label instead of asking. A restore first
 * checks the archive's bytes with the matching parser and writes only after that check passes. A
 * refused archive is logged to the trace, reported to the user by its path, and nothing is
 * written.
 */
#include "notes/core/note_backups.h"

#include "app/core/indexed_strings.h"
#include "app/core/interface_texts.h"
#include "app/core/message_asker.h"
#include "app/core/message_numbers.h"
#include "app/core/step_trace.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/user_files.h"
#include "notes/core/comment_file.h"
#include "notes/core/subject_backup.h"
#include "notes/core/subject_files.h"
#include "platform/checked_format.h"

namespace vlm::notes {

namespace {


// Succeeds only for a readable file of more than 8 bytes, that is, one holding more than its
// stamp; callers treat anything else as having no comments to back up.
bool readCommentFile(const UserFileServices& services, std::string& bytes) {
    if (readFileBounded(services.files.Path(kCommentFileEntry), kMaxDataFileBytes, bytes) != BoundedRead::Read)
        return false;
    return bytes.size() > 8;
}

bool refuseArchive(const UserFileServices& services, const std::string& path, const std::string& why) {
    services.trace.TraceLog("Damaged backup archive " + path + ": " + why);
    // The user's own archive, not the library's: named as such, and kept.
    services.asker.MessBoxNaming(vlm::message::kUserFileDamagedKept, path);
    // Always false, so the restore functions can return its result directly.
    return false;
}

}  // namespace

BackupMade MakeCommentBackup(const UserFileServices& services, const AskBackupLabel& ask) {
    BackupRequest request;
    // Without a label-asking callback a manual backup cannot be labelled, so it fails before any
    // reading.
    if (!ask || !readCommentFile(services, request.archiveBytes)) return BackupMade::Failed;
    request.ask = ask;
    return appendBackup(services, backupSeries(services.files, BackupKind::Comments), request);
}

BackupMade AutoCommentBackup(const UserFileServices& services) {
    BackupRequest request;
    // Having no comment file to back up is reported as Unchanged, not as a failure.
    if (!readCommentFile(services, request.archiveBytes)) return BackupMade::Unchanged;
    std::string date;
    services.texts.FormatLocalDate(date);
    request.label = formatChecked(services.texts.UiString(vlm::ui_string::kCommentsBackupLabel), {date});
    request.skipWhenUnchanged = true;
    return appendBackup(services, backupSeries(services.files, BackupKind::Comments), request);
}

bool RestoreCommentBackup(const UserFileServices& services, const std::string& archivePath) {
    std::string bytes;
    if (!readBackupArchive(archivePath, bytes)) return refuseArchive(services, archivePath, "not readable");
    // An empty list is a 0-byte file; anything else must be a whole comment file.
    if (!bytes.empty()) {
        std::string why;
        if (!parseCommentFile(bytes, &why)) return refuseArchive(services, archivePath, why);
    }
    // An empty archive is written as a 0-byte file, which restores an empty comment list.
    return services.files.SafeWrite(kCommentFileEntry, bytes);
}

BackupMade AutoSubjectBackup(const UserFileServices& services) {
    std::string tree, state;
    // Both files must be read to make an archive; if either is missing or too large, nothing is
    // backed up.
    if (readFileBounded(services.files.Path(kSubjectTreeEntry), kMaxDataFileBytes, tree) != BoundedRead::Read ||
        readFileBounded(services.files.Path(kSubjectStateEntry), kMaxDataFileBytes, state) != BoundedRead::Read)
        return BackupMade::Unchanged;
    BackupRequest request;
    request.archiveBytes = SubjectBackupArchiveBytes(tree, state);
    request.label = AutomaticBackupLabel(services, "الموضوعات", "Subject", "موضوعات");
    request.skipWhenUnchanged = true;
    return appendBackup(services, backupSeries(services.files, BackupKind::Subjects), request);
}

bool RestoreSubjectBackup(const UserFileServices& services, const std::string& archivePath) {
    std::string bytes, tree, state;
    if (!readBackupArchive(archivePath, bytes)) return refuseArchive(services, archivePath, "not readable");
    if (!ParseSubjectBackupArchive(bytes, tree, state)) return refuseArchive(services, archivePath, "lengths do not add up");
    return safeWriteFiles(services, {{kSubjectTreeEntry, tree}, {kSubjectStateEntry, state}});
}

}  // namespace vlm::notes
