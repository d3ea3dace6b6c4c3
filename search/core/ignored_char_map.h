#pragma once
// One bit per position of a collection's own space (most significant bit
// first): characters a distance does not count while digits, signs and
// one-character words are ignored. The map is an eighth of the text's size,
// so it is mapped, not read: a search reads only the bytes its distances
// cover, and opening costs nothing whatever the library's size.
#include <cstdint>
#include <string>

namespace vlm::search {

class IgnoredCharMap {
public:
    IgnoredCharMap() = default;
    ~IgnoredCharMap();
    IgnoredCharMap(const IgnoredCharMap&) = delete;
    IgnoredCharMap& operator=(const IgnoredCharMap&) = delete;

    // False when the file cannot be opened (the file class asked).
    bool open(const std::string& path);
    // Set bits in [from, to); positions past the map count as not ignored.
    std::uint64_t countIgnored(std::uint64_t from, std::uint64_t to) const;
    bool isIgnored(std::uint64_t position) const;

private:
    void release();
    const unsigned char* m_bits = nullptr;
    std::uint64_t m_size = 0;
    bool m_mapped = false;
    std::string m_held;  // an empty map, or one the system would not map
};

}  // namespace vlm::search
