#pragma once
// The safe rewrite of the user's read-write files (entries 84-115): a backup
// copy "<lastexit><title>.bak" is made first and the file's byte in the
// write-state file is 1 while it is rewritten, so that a rewrite cut short can
// be undone at the next start. Each step reaches the disk before the next one
// starts (backup and its folder, state byte, rewritten file, cleared byte), so
// that after a power loss the restore always finds a whole copy.
#include <cstdint>
#include <string>
#include <vector>

namespace vlm {

std::string backupPathFor(const std::string& lastexitFolder, const std::string& path);

// The largest file a backup copy is made of: the user's files are far
// smaller, and a file grown past it (damaged, or a sparse file of holes) is
// refused rather than copied dense for minutes.
inline constexpr std::uint64_t kLargestBackupCopy = 512ull << 20;

// Removes the old backup, then copies the file under a temporary name,
// flushes it, renames it to the backup and flushes the folder: a backup that
// exists is whole. False, with no backup left and error saying why, when the
// copy cannot be made whole (full disk, missing or read-only folder); the
// caller must then leave the file as it is. A file that does not exist needs
// no backup.
bool backupFile(const std::string& lastexitFolder, const std::string& path, std::string* error = nullptr);
void deleteBackupFile(const std::string& lastexitFolder, const std::string& path);

// Copies each path's backup over it (through a flushed temporary, so that a
// restore cut short can run again). A path without a backup did not exist
// when its first write started (a file that exists is never rewritten
// without a whole backup): what that write left is removed. Returns the
// paths that could not be restored, each with the reason; their backups
// are kept for another try.
struct FailedRestore {
    std::string path;
    std::string why;
};
std::vector<FailedRestore> restoreFromBackups(const std::string& lastexitFolder, const std::vector<std::string>& paths);

// Writes a file whole or not at all: under "<path>.tmp", flushed, renamed
// over path, folder flushed. False (nothing left under either name that was
// not there before) with errno telling why.
bool writeFileWhole(const std::string& path, const std::string& bytes);

// Flushes a folder's entries (a rename or a new file inside it).
bool flushFolder(const std::string& folder);

// Test seam for kill-point tests: called between the steps of a rewrite
// with the step's name; a test ends the process there.
using RewriteStepHook = void (*)(const char* step);
void setRewriteStepHook(RewriteStepHook hook);
void rewriteStep(const char* step);

}  // namespace vlm
