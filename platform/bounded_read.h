#pragma once
// A whole file read at once: every reader that wants a file's whole content
// comes here. A file larger than its format allows (a damaged or hostile one
// of gigabytes) is refused before anything is read, instead of exhausting
// the memory. Files that do not tell their size (/proc) are read to the end.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace vlm {

inline constexpr std::uint64_t kAnyFileSize = std::numeric_limits<std::uint64_t>::max();

enum class BoundedRead { Read, Missing, TooLarge, Failed };
// Failed also for a folder or a file that breaks off while it is read; out
// is empty unless the file was read whole.
BoundedRead readFileBounded(const std::string& path, std::uint64_t maxBytes, std::string& out);

// The bytes of the file; nothing when it is missing, larger than maxBytes or
// cannot be read whole.
std::optional<std::string> readWholeFile(const std::string& path, std::uint64_t maxBytes = kAnyFileSize);

}  // namespace vlm
