#pragma once
// The safe rewrite of the user's read-write files (entries 84-115): a backup
// copy "<lastexit><title>.bak" is made first and the file's byte in the
// write-state file is 1 while it is rewritten, so that a rewrite cut short can
// be undone at the next start.
#include <string>
#include <vector>

namespace vlm {

std::string backupPathFor(const std::string& lastexitFolder, const std::string& path);

// Removes the old backup before copying: a failed copy then leaves no backup
// at all instead of a stale one that a later restore would bring back. A
// failed copy is not reported; the rewrite goes ahead.
void backupFile(const std::string& lastexitFolder, const std::string& path);
void deleteBackupFile(const std::string& lastexitFolder, const std::string& path);

// Copies each path's backup over it; a path without a backup stays as it is.
void restoreFromBackups(const std::string& lastexitFolder, const std::vector<std::string>& paths);

}  // namespace vlm
