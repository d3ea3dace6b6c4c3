#pragma once
// Installing a prepared personal collection: the "add_F*" files of the
// import's work folder (mode 1: the data subfolder of the coding folder,
// whose files are moved; mode 2: a stored folder, whose files are copied)
// go into the pathattach folder in blocks of 10,000,000 bytes with progress.
// A file whose copy fails is named in the result, and the installation as a
// whole then fails, so the next start tries again.
//
// A start may be cut short anywhere (a power cut, a crash): the copies are
// made and on the disk, then the status file says the installation is done,
// and only then do the prepared files of mode 1 go. Until the status file
// says so, every prepared file is where the import left it and the next
// start installs the whole collection again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vlm {

inline constexpr std::uint64_t kCopyBlock = 10'000'000;

// Progress shared by the files of one installation (the application's
// g_nCopyBytesDone, g_nCopyBytesPerPercent and g_nCopyTotalMB).
struct CopyProgress {
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesPerPercent = 1;
    std::uint32_t totalMB = 0;
    // After each block: percent done and the megabytes done.
    std::function<void(int percent, std::uint32_t doneMB, std::uint32_t totalMB)> step;
};

// Whether two paths name one file or folder (same device and inode).
bool SameFile(const std::string& a, const std::string& b);
// Whether folder is the installed collection's own folder (pathattach).
bool IsCollectionFolder(const std::string& folder, const std::string& pathattach);

// Copies source to destination block by block, and has the copy on disk
// before it returns; the source's length, or
// nothing when either file cannot be opened, both name the same file (it is
// left untouched), or a block cannot be written (a partial destination is
// removed then).
std::optional<std::uint64_t> CopyLargeFile(const std::string& source, const std::string& destination,
                                           CopyProgress& progress);

// Whether folder holds a whole prepared collection: its signature table
// ("add_F1000", whole records) and every file the table names, each a file
// that can be read. A missing folder holds none; one that lacks a file would
// install a collection that names books it cannot show.
bool HoldsWholePreparedCollection(const std::string& folder);

struct InstallResult {
    bool ok = true;
    std::vector<std::string> failed;  // sources whose copy failed, kept where they were
};

// mode 1 or 2 as the status file holds it; pathcoding and pathattach end in '/'.
// Copies every prepared file into pathattach and removes the data files of
// the replaced collection that the new one does not bring, all on the disk
// when it returns; the prepared files are left in place. A source folder that
// is pathattach itself is refused before anything is touched (it is the one
// failed path of the result).
InstallResult InstallCollectionFiles(int mode, const std::string& pathcoding, const std::string& storedFolder,
                                     const std::string& pathattach, CopyProgress& progress);

// The file beside the prepared ones that tells which installed book each new
// one came from; it is no part of the collection and is not installed.
inline constexpr char kPreparedBookOrigins[] = "book_origins";

// Mode 1, once the status file on the disk says the installation is done:
// the prepared files (with their origins) and their emptied folder go.
// Other modes keep theirs.
void RemoveInstalledSources(int mode, const std::string& pathcoding);

// What a start cut short while it removed those prepared files left: with no
// installation pending, the "add_F*" files of the coding folder's "data" go
// (and the emptied folder) when each is a copy of the installed file of its
// name, so nothing is lost and nothing still wants them; when any is not
// (the wizard's hand-over, a collection never installed) or while the
// wizard's descriptor waits for the collection maker, all stay. The
// paths removed.
std::vector<std::string> RemoveInstalledSourcesLeft(const std::string& pathcoding, const std::string& pathattach);

// Advances a code of '0'-'9' and 'A'-'Z' by one; all 'Z' turns into one
// more '0' than it had ("ZZZ" to "0000").
void IncrementCode(std::string& code);

}  // namespace vlm
