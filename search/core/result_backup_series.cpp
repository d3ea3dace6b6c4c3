#include "search/core/result_backup_series.h"

#include "app/core/data_file_entries.h"
#include "app/core/indexed_strings.h"
#include "app/core/library_data_stamp.h"
#include "app/core/message_asker.h"
#include "app/core/message_numbers.h"
#include "app/core/step_trace.h"
#include "app/core/user_files.h"
#include "search/core/result_backup.h"
#include "search/core/result_collection_mark.h"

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
    std::string archive;
    const BackupMade made = appendBackup(services, backupSeries(services.files, BackupKind::Results), request, &archive);
    if (made == BackupMade::Made) keepResultOrigin(services, archive);
    return made;
}

void keepResultOrigin(const UserFileServices& services, const std::string& archivePath) {
    // Without them the archive is read by its contents when put back, as one
    // made by an older build is.
    const std::string resultsPath = services.files.Path(kResults);
    if (!copyDataStamp(resultsPath, archivePath))
        services.trace.TraceLog("No data stamp kept beside " + archivePath);
    if (!markResultCollection(archivePath, resultMadeWithCollection(resultsPath)))
        services.trace.TraceLog("No collection mark kept beside " + archivePath);
}

bool RestoreResultBackup(const UserFileServices& services, const std::string& archivePath) {
    std::string bytes, results, positions, statements;
    if (!readBackupArchive(archivePath, bytes) || !parseResultArchive(bytes, results, positions, statements)) {
        services.trace.TraceLog("Damaged backup archive " + archivePath);
        // The user's own archive, not the library's: named as such, and kept.
        services.asker.MessBoxNaming(vlm::message::kUserFileDamagedKept, archivePath);
        return false;
    }
    // While the files are replaced they belong to no known data: a cut
    // restore leaves them unstamped and unmarked, read by their contents at
    // the next start.
    const std::string resultsPath = services.files.Path(kResults);
    forgetDataStamp(resultsPath);
    markResultCollection(resultsPath, false);
    if (!safeWriteFiles(services, {{kResults, results}, {kPositions, positions}, {kStatements, statements}}))
        return false;
    // The result goes back with the stamp of the data it was made from; a
    // backup of another library's result is then not shown here.
    if (!copyDataStamp(archivePath, resultsPath))
        services.trace.TraceLog("No data stamp kept beside " + resultsPath);
    // And with its collection mark: one made over the personal collection
    // waits for the collection's folder, as it did before it was backed up,
    // instead of reading as damaged while the folder is away.
    if (!markResultCollection(resultsPath, resultMadeWithCollection(archivePath)))
        services.trace.TraceLog("No collection mark kept beside " + resultsPath);
    return true;
}

}  // namespace vlm::search
