/*
 * Reads the word index: a sorted key table of (W-byte key, u32 offset) records, followed by the
 * u32 form lists those offsets point to. open derives the key count from the first record's
 * offset, which marks where the first list starts and so where the key table ends. FindKey
 * searches the table through m_probes. formList bounds each key's list by its own offset and the
 * next key's, or by the file end for the last key.
 */
#include "search/core/word_index_file.h"

#include "platform/le_bytes.h"
#include "search/core/word_folding.h"
#include "search/core/word_list_file.h"

namespace vlm::search {

bool WordIndexFile::open(const std::string& path, std::uint16_t width) {
    m_width = width;
    m_probes.clear();
    m_keyCount = 0;
    if (!m_file.open(path)) return false;
    if (width == 0) m_file.damaged("word width 0");
    if (m_file.length() == 0) return true;  // an index without keys
    const std::uint32_t recordSize = width + 4u;
    // Record 0's offset sits right after its W-byte key.
    const std::uint32_t firstList = vlm::LeReader(m_file.readAt(width, 4, "key table")).u32();
    if (firstList < recordSize || firstList % recordSize != 0 || firstList > m_file.length())
        m_file.damaged("the key table's size " + std::to_string(firstList) + " does not fit");
    // Width 12 gives 16-byte records, so a first offset of 160 means 10 keys.
    m_keyCount = firstList / recordSize;
    return true;
}

std::int64_t WordIndexFile::FindKey(const std::string& key) {
    if (!hasSearchSpelling(key)) return FindKey(searchSpelling(key));
    const std::uint32_t recordSize = m_width + 4u;
    std::string field(m_width, '\0');
    // Each probe reads the key field of one record into the reused field buffer.
    return m_probes.findSorted(static_cast<std::int64_t>(m_keyCount), key, m_buffer, [&](std::int64_t record) {
        m_file.readAt(static_cast<std::uint64_t>(record) * recordSize, field.data(), m_width, "key record");
        return wordField(field.data(), m_width);
    });
}

std::string WordIndexFile::key(std::uint32_t record) {
    if (record >= m_keyCount) m_file.damaged("key record beyond the key table");
    const std::string field =
        m_file.readAt(static_cast<std::uint64_t>(record) * (m_width + 4u), m_width, "key record");
    m_buffer = wordField(field.data(), m_width);
    return m_buffer;
}

std::uint32_t WordIndexFile::listOffset(std::uint32_t record) {
    // No bound check is done here; formList checks record before it calls this.
    return vlm::LeReader(m_file.readAt(static_cast<std::uint64_t>(record) * (m_width + 4u) + m_width, 4, "key offset")).u32();
}

std::vector<std::uint32_t> WordIndexFile::formList(std::uint32_t record) {
    if (record >= m_keyCount) m_file.damaged("key record beyond the key table");
    const std::uint64_t tableEnd = static_cast<std::uint64_t>(m_keyCount) * (m_width + 4u);
    std::uint64_t begin = 0, end = m_file.length();
    const std::uint64_t at = static_cast<std::uint64_t>(record) * (m_width + 4u) + m_width;
    if (record + 1 < m_keyCount) {
        // This key's offset and the next key's, with the next key between them.
        const std::string both = m_file.readAt(at, m_width + 8u, "key offsets");
        begin = vlm::LeReader(both).u32();
        end = vlm::LeReader(both, m_width + 4u).u32();
    } else {
        begin = listOffset(record);
    }
    // A list must start after the key table, must not run backwards or past the file end, and must
    // hold whole u32 entries.
    if (begin < tableEnd || end < begin || end > m_file.length() || (end - begin) % 4 != 0)
        m_file.damaged("the form list of key " + std::to_string(record) + " does not fit");
    // Form numbers are u16: a longer list cannot be addressed by any posting.
    if ((end - begin) / 4 > 65536) m_file.damaged("key " + std::to_string(record) + " has more than 65536 forms");
    const auto count = static_cast<std::uint32_t>((end - begin) / 4);
    // The list holds at most 65536 entries, so count*4 fits the 32-bit read length.
    const std::string bytes = m_file.readAt(begin, count * 4, "form list");
    std::vector<std::uint32_t> forms(count);
    vlm::LeReader list(bytes);
    for (std::uint32_t& form : forms) form = list.u32();
    return forms;
}

}  // namespace vlm::search
