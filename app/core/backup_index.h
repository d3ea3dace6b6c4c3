#pragma once
// The backup series' files, shared by the comment, subject, search-result
// and search-range backups. The index: an 8-byte data-version stamp, the
// counter text of the newest archive name (u32 length and text), zeros up to
// offset 1024, the entry count there, then per entry the label and the
// archive path (u32 length and bytes each, oldest entry first). Archives are
// the backed-up files with their lengths in front. Little-endian, texts in
// the program's 8-bit code, no terminators.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

inline constexpr std::size_t kBackupCountAt = 1024;
// The smallest index its reader accepts: the header and the count.
inline constexpr std::size_t kBackupIndexMinimum = kBackupCountAt + 4;

struct BackupIndexEntry {
    std::string label;
    std::string path;
    bool operator==(const BackupIndexEntry&) const = default;
};

struct BackupIndex {
    std::string stamp;          // 8 bytes
    std::string counter = "0";  // digits and capital letters
    std::vector<BackupIndexEntry> entries;
    bool operator==(const BackupIndex&) const = default;
};

enum class BackupIndexRead {
    Read,
    TooShort,      // under 1028 bytes: no count to read
    OtherVersion,  // its stamp is not the data's: nothing of it is used
    Damaged,       // a count or length beyond its bytes
};

// The old stamp "20120312" reads as "20120404" (and is kept so); index
// changes only when Read.
BackupIndexRead ParseBackupIndex(std::string_view bytes, const std::string& mergeVersion, BackupIndex& index);
// A new index with no entry is 1028 bytes long.
std::string BackupIndexBytes(const BackupIndex& index);
// The stamp a new index gets: the first 8 bytes of the data version.
std::string BackupStamp(const std::string& mergeVersion);

// The next archive code: '0'-'8' and 'A'-'Y' step up, '9' becomes 'A', 'Z'
// becomes '0' and carries; a carry out of the first character appends a '0'.
std::string IncrementCode(std::string code);
// Codes grow in length first, then in character order ('9' < 'A').
bool CodeBefore(const std::string& a, const std::string& b);
bool IsBackupCode(std::string_view text);

// The code of an archive file name "<prefix><code>.ARS" (prefix and
// extension in any case), or empty when name is none of the series'.
std::string BackupArchiveCode(std::string_view prefix, std::string_view name);
// The archive an index entry names, looked for by its file name in the
// series' own folder (folder ends in '/'). An index keeps whole paths, which
// still name the old folder after the library was copied or moved; only the
// name counts, so no entry ever reaches a file outside the folder. Empty when
// the name (after the last '/' or '\\') is none of the series' archive names.
std::string ArchiveInFolder(const std::string& folder, std::string_view prefix, std::string_view stored);

// Archives that hold several files: u32 length of each part, then the parts
// in the same order. Parsing is false unless the lengths add up to the bytes.
std::string PartsArchiveBytes(const std::vector<std::string_view>& parts);
bool ParsePartsArchive(std::string_view bytes, std::size_t partCount, std::vector<std::string>& parts);

}  // namespace vlm
