#include "search/core/word_list_file.h"

#include <algorithm>
#include <cstring>

namespace vlm::search {

std::string wordField(const char* bytes, std::size_t width) {
    const void* nul = std::memchr(bytes, '\0', width);
    return std::string(bytes, nul ? static_cast<const char*>(nul) - bytes : width);
}

bool WordListFile::open(const std::string& path, std::uint16_t width) {
    m_width = width;
    m_probes.clear();
    m_count = 0;
    if (!m_file.open(path)) return false;
    if (width == 0) m_file.damaged("word width 0");
    // A partial record at the end is not a record.
    m_count = static_cast<std::uint32_t>(std::min<std::uint64_t>(m_file.length() / width, UINT32_MAX));
    return true;
}

std::int64_t WordListFile::FindWord(const std::string& word) {
    std::int64_t lo = 0, hi = static_cast<std::int64_t>(m_count) - 1;
    std::string field(m_width, '\0');
    int depth = 0;
    while (lo <= hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (const std::string* kept = m_probes.find(mid)) {
            m_buffer = *kept;
        } else {
            m_file.readAt(static_cast<std::uint64_t>(mid) * m_width, field.data(), m_width, "word list record");
            m_buffer = wordField(field.data(), m_width);
            m_probes.keep(mid, depth, m_buffer);
        }
        ++depth;
        const int c = word.compare(m_buffer);
        if (c < 0) hi = mid - 1;
        else if (c > 0) lo = mid + 1;
        else return mid;
    }
    return -1;
}

std::string WordListFile::record(std::uint32_t r) {
    if (r >= m_count) m_file.damaged("word list record " + std::to_string(r) + " beyond the list");
    std::string field = m_file.readAt(static_cast<std::uint64_t>(r) * m_width, m_width, "word list record");
    m_buffer = wordField(field.data(), m_width);
    return m_buffer;
}

}  // namespace vlm::search
