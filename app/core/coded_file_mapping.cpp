/*
 * Maps a whole file read-only and shares it, so that views keep it alive until the last owner
 * unmaps it.
 */
#include "app/core/coded_file_mapping.h"

#include <sys/mman.h>

namespace vlm {

std::shared_ptr<const CodedFileMapping> CodedFileMapping::Map(int fd, std::uint64_t length) {
    // Refuses lengths that size_t cannot hold.
    if (fd < 0 || length == 0 || length > SIZE_MAX) return nullptr;
    void* p = ::mmap(nullptr, static_cast<std::size_t>(length), PROT_READ, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) return nullptr;
    return std::shared_ptr<const CodedFileMapping>(new CodedFileMapping(p, length));
}

CodedFileMapping::~CodedFileMapping() { ::munmap(m_pMap, static_cast<std::size_t>(m_nLength)); }

}  // namespace vlm
