/*
 * Free space comes from statvfs as the blocks available to unprivileged users times the fragment
 * size; an empty folder or a failed call reads as failure, or 0.
 */
#include "platform/disk_space.h"

#include <sys/statvfs.h>

namespace vlm {

bool readFreeBytes(const std::string& folder, std::uint64_t& bytes) {
    struct statvfs s {};
    if (folder.empty() || ::statvfs(folder.c_str(), &s) != 0) return false;
    bytes = static_cast<std::uint64_t>(s.f_bavail) * static_cast<std::uint64_t>(s.f_frsize);
    return true;
}

std::uint64_t freeBytes(const std::string& folder) {
    std::uint64_t bytes = 0;
    return readFreeBytes(folder, bytes) ? bytes : 0;
}

}  // namespace vlm
