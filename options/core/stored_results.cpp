/*
 * Removes one stored word result while holding the archive's mutex through the erase, the index
 * write and the file removal.
 */
#include "options/core/stored_results.h"

#include <filesystem>
#include <mutex>

namespace vlm::options {

bool deleteStoredResult(vlm::search::SearchArchive& archive, std::size_t row) {
    const std::lock_guard lock(archive.m_mutex);
    if (row >= archive.m_aArchive.size()) return false;
    // The file's path is taken before the row is erased; an empty path leaves the disk alone, but
    // the row is still removed.
    const std::string path = archive.canonicalCachePath(archive.m_aArchive[row].path);
    archive.m_aArchive.erase(archive.m_aArchive.begin() + static_cast<std::ptrdiff_t>(row));
    archive.WriteArchive(true);
    if (!path.empty()) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    return true;
}

}  // namespace vlm::options
