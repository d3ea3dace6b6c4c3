#pragma once
// Backups of a search result: the index (entry 111: an 8-byte data-version
// stamp, the series code, zeros up to byte 1024, the entry count at 1024,
// then label and archive path per entry) and one "SRC" archive per backup
// holding the result, hit-position and statement list files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::search {

inline constexpr std::size_t kBackupIndexCountAt = 1024;
// The smallest index its reader accepts: the header and the entry count.
inline constexpr std::size_t kBackupIndexMinimum = kBackupIndexCountAt + 4;

struct ResultBackupEntry {
    std::string label;
    std::string path;
    bool operator==(const ResultBackupEntry&) const = default;
};

struct ResultBackupIndex {
    std::string stamp;  // 8 bytes
    std::string code;   // the series code of the last archive
    std::vector<ResultBackupEntry> entries;
};

enum class BackupIndexRead { Ok, TooShort, ForeignStamp, Damaged };

// mergeVersion: the ini's data-version stamp; "20120312" in a file counts as
// "20120404".
BackupIndexRead parseBackupIndex(std::string_view bytes, const std::string& mergeVersion, ResultBackupIndex& into);
// The whole index file; a new index with no entry is 1028 bytes long.
std::string backupIndexBytes(const ResultBackupIndex& index);

// u32 lengths of the result, hit-position and statement list files, then the
// three files in that order.
std::string resultArchiveBytes(std::string_view results, std::string_view positions, std::string_view statements);
// "<folder>SRC<code>.ARS"
std::string resultArchivePath(const std::string& folder, const std::string& code);
// Whether folder holds a result archive: a file "src*.ars" in any case.
bool resultArchivesExist(const std::string& folder);

}  // namespace vlm::search
