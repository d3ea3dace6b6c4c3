#pragma once
// The status file (data-file entry 106): the purge flag, the pending install
// mode and, in mode 2, the folder to install from. A new file is 00 00.
#include <cstdint>
#include <string>

namespace vlm {

struct StatusValues {
    std::uint8_t purgeFlag = 0;
    std::uint8_t installMode = 0;  // 0 none, 1 from the coding folder, 2 from installFolder
    // The folder without the 0 byte that ends it on disk.
    std::string installFolder;
};

enum class StatusParse { Ok, Damaged };

// A folder length that runs past the end of the file is damaged.
StatusParse parseStatusFile(const std::string& bytes, StatusValues& out);
std::string serialiseStatusFile(const StatusValues& v);

}  // namespace vlm
