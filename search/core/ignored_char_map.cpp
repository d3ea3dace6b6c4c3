/*
 * Holds the ignored-character bit map either as a read-only shared mapping of its file or, when
 * mapping fails, as bytes read into a string. m_bits and m_size point at whichever of the two
 * holds it, and release undoes either one, which is why open calls it first.
 */
#include "search/core/ignored_char_map.h"

#include "search/core/checked_file.h"

#include <algorithm>
#include <bit>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vlm::search {

IgnoredCharMap::~IgnoredCharMap() { release(); }

void IgnoredCharMap::release() {
    // Only a mapping is unmapped; held bytes are freed by clearing the string.
    if (m_mapped) ::munmap(const_cast<unsigned char*>(m_bits), static_cast<std::size_t>(m_size));
    m_mapped = false;
    m_bits = nullptr;
    m_size = 0;
    m_held.clear();
}

bool IgnoredCharMap::open(const std::string& path) {
    release();
    // Through the file class first: a file that will not open gets its question.
    CheckedFile f;
    if (!f.open(path)) return false;
    const std::uint64_t length = f.length();
    if (length > 0 && length <= SIZE_MAX) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            void* p = ::mmap(nullptr, static_cast<std::size_t>(length), PROT_READ, MAP_SHARED, fd, 0);
            ::close(fd);
            if (p != MAP_FAILED) {
                m_bits = static_cast<const unsigned char*>(p);
                m_size = length;
                m_mapped = true;
                return true;
            }
        }
        // The fallback read is limited to a 32-bit length, so a longer file that could not be
        // mapped keeps an empty map.
        if (length <= UINT32_MAX) m_held = f.readAt(0, static_cast<std::uint32_t>(length), "ignored-character map");
    }
    // An empty file also lands here, giving a map in which every position counts as not ignored.
    m_bits = reinterpret_cast<const unsigned char*>(m_held.data());
    m_size = m_held.size();
    return true;
}

bool IgnoredCharMap::isIgnored(std::uint64_t position) const {
    const std::uint64_t byte = position / 8;
    if (byte >= m_size) return false;
    // Position 10 lies in byte 1 with a shift of 5, which tests the mask 0x20.
    return (m_bits[byte] >> (7 - position % 8)) & 1;
}

std::uint64_t IgnoredCharMap::countIgnored(std::uint64_t from, std::uint64_t to) const {
    // Clamping to the map's end makes positions past it count as zero.
    to = std::min<std::uint64_t>(to, m_size * 8);
    std::uint64_t n = 0;
    while (from < to && from % 8 != 0) n += isIgnored(from++);
    while (from + 8 <= to) {
        n += static_cast<std::uint64_t>(std::popcount(m_bits[from / 8]));
        from += 8;
    }
    while (from < to) n += isIgnored(from++);
    return n;
}

}  // namespace vlm::search
