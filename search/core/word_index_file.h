#pragma once
// The word index (entry 20): a sorted key table of (key, u32 offset) records,
// then per key the u32 word-list record numbers of its forms. A form's place
// in its key's list is its form number.
#include "search/core/checked_file.h"
#include "search/core/probe_cache.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::search {

class WordIndexFile {
public:
    // Throws DamagedFile when the key table does not fit the file.
    bool open(const std::string& path, std::uint16_t width);
    std::uint32_t keyCount() const { return m_keyCount; }
    const std::string& path() const { return m_file.path(); }

    // Record number of key (trailing blank included), looked up as the index
    // spells it (see searchSpelling), or -1.
    std::int64_t FindKey(const std::string& key);
    std::string key(std::uint32_t record);
    // The word-list record numbers of the key's forms, in form-number order.
    std::vector<std::uint32_t> formList(std::uint32_t record);
    const std::string& buffer() const { return m_buffer; }

private:
    std::uint32_t listOffset(std::uint32_t record);

    CheckedFile m_file;
    std::uint16_t m_width = 0;
    std::uint32_t m_keyCount = 0;
    std::string m_buffer;
    ProbeCache m_probes;
};

}  // namespace vlm::search
