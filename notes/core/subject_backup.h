#pragma once
// The subject backups made by hand: labelled archives "SUB<counter>.ARS"
// (the lengths of the node and state files, then both files) listed in the
// index of entry 113 (a data-version stamp, the archive counter, and from
// offset 1024 the count and each entry's label and archive path).
// Little-endian, texts in the program's 8-bit code with u32 lengths.
#include <cstdint>
#include <string>
#include <vector>

namespace vlm {

inline constexpr int kSubjectBackupIndexEntry = 113;
inline constexpr std::size_t kBackupCountAt = 1024;
inline constexpr std::size_t kBackupIndexMinimum = 1028;

struct BackupIndexEntry {
    std::string label;
    std::string path;
    bool operator==(const BackupIndexEntry&) const = default;
};

struct BackupIndex {
    std::string stamp;          // 8 characters
    std::string counter = "0";  // digits and capital letters
    std::vector<BackupIndexEntry> entries;
    bool operator==(const BackupIndex&) const = default;
};

enum class BackupIndexRead {
    Read,
    OtherVersion,  // its stamp is not the data's: nothing of it is used
    Damaged,       // shorter than its header, or a count or length beyond its bytes
};

// The old stamp "20120312" reads as "20120404"; index changes only when Read.
BackupIndexRead ParseBackupIndex(const std::string& bytes, const std::string& mergeVersion, BackupIndex& index);
std::string BackupIndexBytes(const BackupIndex& index);
// The stamp a new index gets: the first 8 characters of the data version.
std::string BackupStamp(const std::string& mergeVersion);

// The next archive code: '0'-'8' and 'A'-'Y' step up, '9' becomes 'A', 'Z'
// becomes '0' and carries; a carry out of the first character appends a '0'.
std::string IncrementCode(std::string code);

std::string SubjectBackupArchiveBytes(const std::string& treeFile, const std::string& stateFile);

// An index made again from the subject archives found in folder (ending in
// '/'), oldest code first, each labelled with its file name; the counter is
// the highest code found.
BackupIndex RebuildSubjectBackupIndex(const std::string& folder, const std::string& mergeVersion);

}  // namespace vlm
