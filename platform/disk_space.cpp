#include "platform/disk_space.h"

#include <sys/statvfs.h>

namespace vlm {

std::uint64_t freeBytes(const std::string& folder) {
    struct statvfs s {};
    if (folder.empty() || ::statvfs(folder.c_str(), &s) != 0) return 0;
    return static_cast<std::uint64_t>(s.f_bavail) * static_cast<std::uint64_t>(s.f_frsize);
}

}  // namespace vlm
