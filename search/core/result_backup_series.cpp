#include "search/core/result_backup_series.h"

#include "app/core/indexed_strings.h"
#include "app/core/vlm1_app.h"
#include "search/core/result_backup.h"

namespace vlm::search {

namespace {

constexpr int kResults = 96, kPositions = 97, kStatements = 95;

std::string fileBytes(Cvlm1App& app, int entry) {
    std::string bytes;
    readWholeFile(app.FilePath(entry), bytes);
    return bytes;
}

}  // namespace

BackupMade AutoResultBackup(Cvlm1App& app) {
    BackupRequest request;
    request.archiveBytes = resultArchiveBytes(fileBytes(app, kResults), fileBytes(app, kPositions), fileBytes(app, kStatements));
    request.label = AutomaticBackupLabel(app, "البحث", "Search", "جستجو");
    return appendBackup(app, backupSeries(app, BackupKind::Results), request);
}

bool RestoreResultBackup(Cvlm1App& app, const std::string& archivePath) {
    std::string bytes, results, positions, statements;
    if (!readBackupArchive(archivePath, bytes) || !parseResultArchive(bytes, results, positions, statements)) {
        app.TraceLog("Damaged backup archive " + archivePath);
        app.MessBox(5, app.UnicodeToCode(QString::fromStdString(archivePath)));
        return false;
    }
    return safeWriteFiles(app, {{kResults, results}, {kPositions, positions}, {kStatements, statements}});
}

}  // namespace vlm::search
