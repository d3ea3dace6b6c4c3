/*
 * Drops archive records whose word-result file no longer exists and saves the index, then deletes
 * the word-result files of the cache folder that no remaining record names. The archive's mutex is
 * held for both steps.
 */
#include "search/core/archive_tidy.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace vlm::search {

namespace {

bool isWordResultName(const std::string& name) {
    // The size check keeps the suffix's start from underflowing on a short name.
    return name.size() >= 7 && name.compare(0, 3, "SRW") == 0 && name.compare(name.size() - 4, 4, ".ARS") == 0;
}

}  // namespace

int tidyArchiveAtStart(SearchArchive& archive, const std::string& cacheFolder) {
    namespace fs = std::filesystem;
    std::lock_guard lock(archive.m_mutex);
    archive.ReadArchive();
    std::error_code ec;
    auto& records = archive.m_aArchive;
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const SF6003& r) { return !fs::is_regular_file(r.path, ec); }),
                  records.end());
    archive.WriteArchive(true);

    if (cacheFolder.empty()) return 0;
    std::set<std::string> named;
    for (const SF6003& r : records) named.insert(r.path);
    int deleted = 0;
    for (fs::directory_iterator it(cacheFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // Only plain files of the cache folder itself, never a folder or a link's target.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const std::string name = it->path().filename().string();
        // The path is built by plain concatenation and compared as a string with the record paths,
        // so without the trailing '/' of cacheFolder no name would match.
        const std::string path = cacheFolder + name;
        if (!isWordResultName(name) || named.count(path)) continue;
        if (fs::remove(it->path(), ec)) ++deleted;
    }
    return deleted;
}

}  // namespace vlm::search
