#include "notes/core/note_backups.h"

#include "app/core/indexed_strings.h"
#include "app/core/vlm1_app.h"
#include "notes/core/comment_file.h"
#include "notes/core/subject_backup.h"
#include "notes/core/subject_files.h"
#include "platform/checked_format.h"

namespace vlm {

namespace {

constexpr int kMessDamaged = 5;
constexpr int kUiCommentLabel = 555;

bool readCommentFile(Cvlm1App& app, std::string& bytes) {
    if (readWholeFile(app.FilePath(kCommentFileEntry), bytes) != LoadResult::Ok) return false;
    return bytes.size() > 8;
}

bool refuseArchive(Cvlm1App& app, const std::string& path, const std::string& why) {
    app.TraceLog("Damaged backup archive " + path + ": " + why);
    app.MessBox(kMessDamaged, app.UnicodeToCode(QString::fromStdString(path)));
    return false;
}

}  // namespace

BackupMade MakeCommentBackup(Cvlm1App& app, const AskBackupLabel& ask) {
    BackupRequest request;
    if (!ask || !readCommentFile(app, request.archiveBytes)) return BackupMade::Failed;
    request.ask = ask;
    return appendBackup(app, backupSeries(app, BackupKind::Comments), request);
}

BackupMade AutoCommentBackup(Cvlm1App& app) {
    BackupRequest request;
    if (!readCommentFile(app, request.archiveBytes)) return BackupMade::Unchanged;
    std::string date;
    app.FormatLocalDate(date);
    request.label = formatChecked(app.UiString(kUiCommentLabel), {date});
    request.skipWhenUnchanged = true;
    return appendBackup(app, backupSeries(app, BackupKind::Comments), request);
}

bool RestoreCommentBackup(Cvlm1App& app, const std::string& archivePath) {
    std::string bytes;
    if (!readBackupArchive(archivePath, bytes)) return refuseArchive(app, archivePath, "not readable");
    // An empty list is a 0-byte file; anything else must be a whole comment file.
    if (!bytes.empty()) {
        std::string why;
        if (!parseCommentFile(bytes, &why)) return refuseArchive(app, archivePath, why);
    }
    return app.SafeWriteFile(kCommentFileEntry, bytes);
}

BackupMade AutoSubjectBackup(Cvlm1App& app) {
    std::string tree, state;
    if (readWholeFile(app.FilePath(kSubjectTreeEntry), tree) != LoadResult::Ok ||
        readWholeFile(app.FilePath(kSubjectStateEntry), state) != LoadResult::Ok)
        return BackupMade::Unchanged;
    BackupRequest request;
    request.archiveBytes = SubjectBackupArchiveBytes(tree, state);
    request.label = AutomaticBackupLabel(app, "الموضوعات", "Subject", "موضوعات");
    request.skipWhenUnchanged = true;
    return appendBackup(app, backupSeries(app, BackupKind::Subjects), request);
}

bool RestoreSubjectBackup(Cvlm1App& app, const std::string& archivePath) {
    std::string bytes, tree, state;
    if (!readBackupArchive(archivePath, bytes)) return refuseArchive(app, archivePath, "not readable");
    if (!ParseSubjectBackupArchive(bytes, tree, state)) return refuseArchive(app, archivePath, "lengths do not add up");
    return safeWriteFiles(app, {{kSubjectTreeEntry, tree}, {kSubjectStateEntry, state}});
}

}  // namespace vlm
