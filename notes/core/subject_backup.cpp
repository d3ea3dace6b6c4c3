/*
 * Packs the subject tree's node and state files into one backup archive and unpacks it again, and
 * rebuilds the subject series' index from the archives in a folder.
 */
#include "notes/core/subject_backup.h"

#include "app/core/backup_series.h"

namespace vlm::notes {

std::string SubjectBackupArchiveBytes(const std::string& treeFile, const std::string& stateFile) {
    return PartsArchiveBytes({treeFile, stateFile});
}

bool ParseSubjectBackupArchive(const std::string& bytes, std::string& treeFile, std::string& stateFile) {
    std::vector<std::string> parts;
    // Two parts are asked for and read back in the order they were packed: node file first, state
    // file second.
    if (!ParsePartsArchive(bytes, 2, parts)) return false;
    treeFile = std::move(parts[0]);
    stateFile = std::move(parts[1]);
    return true;
}

BackupIndex RebuildSubjectBackupIndex(const std::string& folder, const std::string& mergeVersion) {
    BackupSeries series;
    series.kind = BackupKind::Subjects;
    series.indexEntry = kSubjectBackupIndexEntry;
    series.prefix = "SUB";
    series.folder = folder;
    return rebuildBackupIndex(series, mergeVersion);
}

}  // namespace vlm::notes
