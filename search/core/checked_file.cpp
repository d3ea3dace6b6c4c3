/*
 * Wraps a CFileA so that every read is checked against the length taken at open. A read that is
 * out of range or comes back short throws DamagedFile naming the file.
 */
#include "search/core/checked_file.h"

#include "app/core/damaged_file.h"

namespace vlm::search {

bool CheckedFile::open(const std::string& path) {
    m_path = path;
    m_length = 0;
    if (!m_file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite)) return false;
    m_length = m_file.GetLength();
    return true;
}

std::string CheckedFile::readAt(std::uint64_t offset, std::uint32_t count, const char* what) {
    std::string bytes(count, '\0');
    readAt(offset, bytes.data(), count, what);
    return bytes;
}

void CheckedFile::readAt(std::uint64_t offset, void* buffer, std::uint32_t count, const char* what) {
    // The test is written as count > length - offset, after offset <= length, so offset + count is
    // never formed and cannot overflow.
    if (offset > m_length || count > m_length - offset)
        damaged(std::string(what) + " lies beyond the end of the file");
    if (count == 0) return;
    if (m_file.ReadAt(offset, buffer, count) != count) damaged(std::string(what) + ": the file became shorter");
}

void CheckedFile::damaged(const std::string& what) const { throw DamagedFile{m_path, what}; }

}  // namespace vlm::search
