#pragma once
// What the ZIP kit tells about one entry of an archive, and the names an
// archive may carry for files the program writes out.
#include <cstdint>
#include <string>
#include <string_view>

namespace vlm {

struct ZipEntryInfo {
    int index = -1;
    std::string name;  // '/' separates folders
    std::uint64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
    std::uint32_t crc = 0;
    std::int64_t modified = 0;  // seconds since 1970
};

// An entry name that stays inside the folder it is extracted to: not empty,
// no absolute path, no drive, no backslash, no "." or ".." step, no control
// character.
bool IsSafeZipEntryName(std::string_view name);

// Case-insensitive comparison of ASCII entry names ("F5006" and "f5006").
bool SameZipEntryName(std::string_view a, std::string_view b);

}  // namespace vlm
