#pragma once
// Huge pages under a large buffer not yet written: a table of megabytes
// filled at start-up then costs a few page faults instead of one per 4 KB.
// Only the whole huge pages inside the buffer are advised; the system may
// decline, which changes nothing but the speed.
#include <cstddef>
#include <cstdint>

#include <sys/mman.h>

namespace vlm {

inline void adviseHugePages(const void* data, std::size_t bytes) {
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (at + bytes) & ~(kHuge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace vlm
