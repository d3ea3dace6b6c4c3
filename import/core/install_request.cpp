/*
 * Leaves start-up requests in an existing status file by overwriting it from byte 1, so byte 0 is
 * left untouched.
 */
#include "import/core/install_request.h"

#include "app/core/status_file.h"

#include <fstream>

namespace vlm::import {

// The leading 0 in the record is byte 0, which substr(1) removes before writing.
std::string InstallRequestBytes(const std::string& folder) {
    // The status file from its mode byte on: the purge byte stays as it is.
    return vlm::serialiseStatusFile({0, 2, folder}).substr(1);
}

namespace {

bool WriteFromByteOne(const std::string& statusPath, const std::string& bytes) {
    // Opening with in|out neither creates nor truncates the file, so a missing status file fails
    // here.
    std::fstream file(statusPath, std::ios::binary | std::ios::in | std::ios::out);
    if (!file) return false;
    file.seekp(1);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.flush();
    return static_cast<bool>(file);
}

}  // namespace

bool WriteInstallRequest(const std::string& statusPath, const std::string& folder) {
    // The count covers the folder and its closing 0 byte, so the folder can be at most 65534 bytes
    // long.
    if (folder.empty() || folder.size() + 1 > 0xFFFF) return false;
    return WriteFromByteOne(statusPath, InstallRequestBytes(folder));
}

bool WriteMadeCollectionRequest(const std::string& statusPath) { return WriteFromByteOne(statusPath, std::string(1, '\1')); }

}  // namespace vlm::import
