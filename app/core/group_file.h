#pragma once
// The book-group file (library and personal entries 24 Arabic, 25 English,
// 26 Farsi): u16 n, n u16 offsets from the start of the file, then the names
// in the program's 8-bit code without terminators, each from its offset to
// the next one (the last to the end of the file).
#include "app/core/damaged_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

// Offsets are u16: no name starts past 64 KiB, and the last, which runs to
// the end of the file, is a group name like the others. A longer file is damaged.
inline constexpr std::uint64_t kMaxGroupFileBytes = 2 * 65536;

// Refuses offsets that point into the offset table, fall back or run past the
// end of the file: the answer is the file (as file names it) and why, and
// names is left as it was.
std::optional<DamagedFile> ReadGroupFile(std::string_view bytes, std::vector<std::string>& names,
                                         const std::string& file);
std::string WriteGroupFile(const std::vector<std::string>& names);

}  // namespace vlm
