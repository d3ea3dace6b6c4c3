#pragma once
// All backups of the comment or subject series as one ZIP file: the entry
// "F6001" (comments) or "F6002" (subjects) holding the series' index, and
// one entry per listed archive under its file name. On import every archive
// of the file becomes a new backup; comments and cards on books the library
// does not have are left out (a card with the nodes under it, so the tree's
// levels stay whole). A file whose index names an archive it lacks, or whose
// archives are too large together, is refused before anything is added.
#include "app/core/backup_index.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm::notes {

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
    TooLarge,       // the archives it lists hold more than the bound together: nothing added
    Stopped,        // the user stopped it: the backups added so far stay
    NotAdded,       // a backup could not be added: those added before it stay
};

struct ImportedBackup {
    std::string label;
    std::string archiveBytes;  // empty: the archive was too short to keep
};

// The archives of one import together, as their directory gives their sizes
// (an archive the index lists twice counts twice).
inline constexpr std::uint64_t kLargestBackupExchange = 512ull << 20;

struct BackupExchangeSteps {
    // Takes each backup in index order, once every archive was found; false
    // when it could not be kept (the import ends with NotAdded).
    std::function<bool(const ImportedBackup& backup)> add;
    // Before each archive is read (done of total); false stops the import.
    std::function<bool(std::size_t done, std::size_t total)> progress;
    std::uint64_t largestTotal = kLargestBackupExchange;
};

struct BackupExchangeResult {
    BackupExchangeImport status = BackupExchangeImport::NotOpened;
    std::size_t added = 0;
    std::string missingPath;
    std::string detail;
};

// Checks the whole file first (its index, every archive present, their total
// size), then reads, filters and hands over one archive at a time, so no more
// than one is held in memory.
BackupExchangeResult ImportBackupExchange(const std::string& zipPath, BackupExchangeSeries series,
                                          const std::string& mergeVersion, int libraryBooks,
                                          const BackupExchangeSteps& steps);

}  // namespace vlm::notes
