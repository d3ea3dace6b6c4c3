#pragma once
// The subject backups: archives "SUB<counter>.ARS" (the lengths of the node
// and state files, then both files) of the subject series, listed in the
// index of entry 113 (format and procedures in app/core/backup_series.h).
#include "app/core/backup_index.h"
#include "app/core/data_file_entries.h"

#include <string>

namespace vlm::notes {

inline constexpr int kSubjectBackupIndexEntry = vlm::entry::kSubjectBackupIndex;

std::string SubjectBackupArchiveBytes(const std::string& treeFile, const std::string& stateFile);
// False unless the two lengths add up to the archive.
bool ParseSubjectBackupArchive(const std::string& bytes, std::string& treeFile, std::string& stateFile);

// An index made again from the subject archives found in folder (ending in
// '/'), oldest code first, each labelled with its file name; the counter is
// the highest code found.
BackupIndex RebuildSubjectBackupIndex(const std::string& folder, const std::string& mergeVersion);

}  // namespace vlm::notes
