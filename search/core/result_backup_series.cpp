#include "search/core/result_backup_series.h"

#include "app/core/data_file_entries.h"
#include "app/core/indexed_strings.h"
#include "app/core/interface_texts.h"
#include "app/core/library_data_stamp.h"
#include "app/core/message_asker.h"
#include "app/core/message_numbers.h"
#include "app/core/step_trace.h"
#include "app/core/user_files.h"
#include "search/core/result_backup.h"

namespace vlm::search {

namespace {

constexpr int kResults = vlm::entry::kResults, kPositions = vlm::entry::kHitPositions, kStatements = vlm::entry::kStatementList;

std::string fileBytes(const UserFileServices& services, int entry) {
    std::string bytes;
    readFileBounded(services.files.Path(entry), kMaxDataFileBytes, bytes);
    return bytes;
}

}  // namespace

BackupMade AutoResultBackup(const UserFileServices& services) {
    BackupRequest request;
    request.archiveBytes = resultArchiveBytes(fileBytes(services, kResults), fileBytes(services, kPositions), fileBytes(services, kStatements));
    request.label = AutomaticBackupLabel(services, "البحث", "Search", "جستجو");
    return appendBackup(services, backupSeries(services.files, BackupKind::Results), request);
}

bool RestoreResultBackup(const UserFileServices& services, const std::string& archivePath) {
    std::string bytes, results, positions, statements;
    if (!readBackupArchive(archivePath, bytes) || !parseResultArchive(bytes, results, positions, statements)) {
        services.trace.TraceLog("Damaged backup archive " + archivePath);
        services.asker.MessBox(vlm::message::kLibraryFileDamaged,
                               services.texts.UnicodeToCode(QString::fromStdString(archivePath)));
        return false;
    }
    if (!safeWriteFiles(services, {{kResults, results}, {kPositions, positions}, {kStatements, statements}}))
        return false;
    // A backup keeps no stamp: the result put back is read by its contents alone.
    forgetDataStamp(services.files.Path(kResults));
    return true;
}

}  // namespace vlm::search
