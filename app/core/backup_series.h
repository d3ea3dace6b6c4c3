#pragma once
// The four backup series (comments, subjects, search results, search ranges)
// and the procedures on them: the list a backup dialog shows, the index
// rewrite at its close, the append of a new backup, and the restore of
// archived files. Indexes and restored files are rewritten under the
// backup-and-write-state protocol; paths read from an index are used only
// when they name an archive of the series inside the series' folder.
#include "app/core/backup_index.h"
#include "app/core/user_file_services.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>


namespace vlm {

enum class BackupKind { Comments, Subjects, Results, Ranges };

struct BackupSeries {
    BackupKind kind = BackupKind::Comments;
    int indexEntry = 0;       // read-write data-file entry of the index
    std::string prefix;       // "CMN", "SUB", "SRC", "RNG"
    std::string folder;       // ending in '/'

    std::string ArchivePath(const std::string& counter) const { return folder + prefix + counter + ".ARS"; }
    // path is "<prefix><code>.ARS" (any case) directly inside the folder.
    bool OwnsArchive(const std::string& path) const;
    // The series' own archive an index entry names (by file name, inside the
    // folder), or empty.
    std::string ArchiveNamed(const std::string& stored) const { return ArchiveInFolder(folder, prefix, stored); }
};

BackupSeries backupSeries(const UserFiles& files, BackupKind kind);

// Archives are the user's files, a few megabytes at most; a larger one is refused.
inline constexpr std::uintmax_t kLargestBackupArchive = 256u << 20;
bool readBackupArchive(const std::string& path, std::string& bytes);

enum class BackupListRead { Listed, Missing, Refused };
// The index for a backup dialog: the entries whose archive, found by its
// name in the series' folder, exists, in index order, each with that path. Refused after message 100 (another
// data version) or message 177 naming the file as a damaged one of the user's (short or damaged): the
// dialog then leaves the index as it is.
BackupListRead readBackupList(const UserFileServices& services, const BackupSeries& series, BackupIndex& listed);
// The index rewritten whole at a dialog's close (stamp of this data version).
bool rewriteBackupIndex(const UserFileServices& services, const BackupSeries& series, BackupIndex index);

// An index made again from the series' archives in its folder, oldest code
// first, each labelled with its file title; the counter is the highest code.
BackupIndex rebuildBackupIndex(const BackupSeries& series, const std::string& mergeVersion);

// The label question of a manual backup: the text shown first, nothing on Cancel.
using AskBackupLabel = std::function<std::optional<std::string>(const std::string& text)>;

struct BackupRequest {
    std::string archiveBytes;
    // Manual backups ask (empty labels refused with message 19, a label in
    // use asks message 17); automatic ones give the label.
    AskBackupLabel ask;
    std::string label;
    // Automatic comment and subject backups: nothing is made when the newest
    // archive holds the same bytes.
    bool skipWhenUnchanged = false;
    // Free space asked: the archive's bytes + 1000 on the folder's drive.
    bool checkFreeSpace = true;
};

enum class BackupMade { Made, Unchanged, Cancelled, Failed };
// A short or damaged index is reported (message 0 with UI string 1341) and
// made again from the archives, so backups go on; one of another data
// version is refused with message 100. A new archive never replaces a file
// on disk: codes in use are passed over.
BackupMade appendBackup(const UserFileServices& services, const BackupSeries& series, const BackupRequest& request,
                        std::string* archivePath = nullptr);

// The label of an automatic backup by the interface language ("<word> : <date
// and time>", UTF-8 words) in the program's code; empty for a language other
// than Arabic, English and Farsi.
std::string AutomaticBackupLabel(const UserFileServices& services, const char* arabic, const char* english, const char* farsi);

// Rewrites the given read-write entries together: each backed up, all their
// write-state bytes set in one go, each written, the bytes cleared. False,
// with the bytes left set, when a file could not be written; nothing is
// touched when a backup could not be made.
bool safeWriteFiles(const UserFileServices& services, const std::vector<std::pair<int, std::string>>& files);

}  // namespace vlm
