/*
 * Reads the word list as W-byte records. open counts the whole records, FindWord searches them in
 * sorted order through m_probes, and record reads one record by number and keeps the form in
 * m_buffer.
 */
#include "search/core/word_list_file.h"

#include "search/core/word_folding.h"

#include <algorithm>
#include <cstring>

namespace vlm::search {

// A field of "ab " followed by NULs at width 8 gives "ab "; a field with no NUL keeps all W bytes.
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
    if (!hasSearchSpelling(word)) return FindWord(searchSpelling(word));
    std::string field(m_width, '\0');
    return m_probes.findSorted(static_cast<std::int64_t>(m_count), word, m_buffer, [&](std::int64_t record) {
        m_file.readAt(static_cast<std::uint64_t>(record) * m_width, field.data(), m_width, "word list record");
        return wordField(field.data(), m_width);
    });
}

std::string WordListFile::record(std::uint32_t r) {
    if (r >= m_count) m_file.damaged("word list record " + std::to_string(r) + " beyond the list");
    std::string field = m_file.readAt(static_cast<std::uint64_t>(r) * m_width, m_width, "word list record");
    m_buffer = wordField(field.data(), m_width);
    return m_buffer;
}

}  // namespace vlm::search
