#pragma once
// The indexed-string layout of the caption, UI-string and message files:
// count + 1 little-endian u32 offsets, the first equal to 4 x (count + 1), and
// string i running from offset i to offset i + 1 without a terminator.
#include "platform/bounded_read.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm {

constexpr std::size_t kMaxIndexedStringLength = 10000;

enum class LoadResult { Ok, NotFound, Damaged };

struct IndexedStrings {
    std::vector<std::string> strings;
    std::uint32_t endOffset = 0;  // the last offset: where the strings end
};

// Parses the layout from the bytes of a file; false when a count, offset or
// length does not fit the data.
bool parseIndexedStrings(const std::string& bytes, IndexedStrings& out);

// Reads and parses the file at path.
LoadResult loadIndexedStrings(const std::string& path, IndexedStrings& out);

// The largest data or user file read whole: a larger one is taken as damaged
// before anything of it is read.
inline constexpr std::uint64_t kMaxDataFileBytes = 512ull * 1024 * 1024;

// How a whole-file read (readFileBounded) ends for the file messages: a file
// too large for its kind is damaged, a missing or unreadable one not found.
LoadResult loadResultOf(BoundedRead read);

}  // namespace vlm
