#pragma once
// File steps of the removal of a personal collection: whole reads, new
// files written under names of their own beside the file they replace, and
// deletions kept inside the folder a series owns.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vlm::frame {

// NotAFile: the path names a folder or another thing that is no plain file.
// TooLarge: larger than maxBytes, refused before anything of it is read.
enum class FileRead { Read, Missing, NotAFile, TooLarge, Failed };
FileRead readWhole(const std::string& path, std::string& bytes, std::uint64_t maxBytes);

// Why a file that readWhole found TooLarge is refused, for its damaged-file message.
inline constexpr const char* kLargerThanItsKind = "it is larger than any file of its kind";

// Writes bytes whole to a new file in folder named prefix + a unique part +
// ".tmp", flushed to the disk; its path, or empty when it could not be
// written whole (nothing is left behind then). The name never equals one the
// program uses for anything else, the safe-write copies included.
std::string writeTemporary(const std::string& folder, const std::string& prefix, const std::string& bytes);

// Renames from over to and flushes the folder; the file keeps to's mode.
// False when to stays as it was.
bool renameOver(const std::string& from, const std::string& to);

// Whether path names a file directly inside folder (both compared in their
// canonical spelling, links resolved).
bool insideFolder(const std::string& path, const std::string& folder);

void removeFile(const std::string& path);

// Removes what writeTemporary(folder, prefix, ...) left behind when a run was
// cut short before its rename.
void removeStrayTemporaries(const std::string& folder, const std::string& prefix);

// Test seam: a hook that returns true makes the write of that temporary
// file fail, as a full disk would.
using WriteFailHook = std::function<bool(const std::string& path)>;
void setWriteFailHook(WriteFailHook hook);

}  // namespace vlm::frame
