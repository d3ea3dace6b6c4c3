#pragma once
// All backups of the comment or subject series as one ZIP file: the entry
// "F6001" (comments) or "F6002" (subjects) holding the series' index, and
// one entry per listed archive under its file name. On import every archive
// of the file becomes a new backup; comments and cards on books the library
// does not have are left out. A file whose index names an archive it lacks,
// or whose parts do not fit, is refused before anything is added.
#include "app/core/backup_index.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm {

enum class BackupExchangeSeries { Comments, Subjects };
const char* backupExchangeEntryName(BackupExchangeSeries series);

// False, with the reason in *detail, when the file could not be written whole.
bool ExportBackupExchange(const std::string& zipPath, BackupExchangeSeries series, const std::string& indexBytes,
                          const std::vector<BackupIndexEntry>& listed, std::string* detail = nullptr);

enum class BackupExchangeImport {
    Read,
    NotOpened,      // not an archive that can be read (UI string 807)
    Damaged,        // an entry cannot be read whole (UI string 806)
    NoIndex,        // no index entry: nothing to do
    EmptyIndex,     // the index entry holds no bytes (message 91)
    OtherVersion,   // message 100
    MissingArchive, // the index names an archive the file lacks (message 16 with missingPath)
};

struct ImportedBackup {
    std::string label;
    std::string archiveBytes;  // empty: the archive was too short to keep
};

struct BackupExchangeResult {
    BackupExchangeImport status = BackupExchangeImport::NotOpened;
    std::vector<ImportedBackup> backups;
    std::string missingPath;
    std::string detail;
};

// The most an exchange may expand to, index and archives together (as much
// as the largest single archive a series accepts).
inline constexpr std::uint64_t kMaxBackupExchangeBytes = 256ull << 20;

BackupExchangeResult ImportBackupExchange(const std::string& zipPath, BackupExchangeSeries series,
                                          const std::string& mergeVersion, int libraryBooks);

}  // namespace vlm
