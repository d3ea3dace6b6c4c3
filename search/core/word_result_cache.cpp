#include "search/core/word_result_cache.h"

namespace vlm::search {

int WordResultCache::FindCachedResult(const std::string& word, const SearchOptions& options) {
    // The options do not change during a run, so the statement's own results match on the word alone.
    for (const SearchRes& r : m_aWordResults) {
        if (r.word == word) {
            const SearchRes copy = r;
            m_aWordResults.push_back(copy);
            return 1;
        }
    }
    if (const auto archived = m_archive.FindArchived(word, options)) {
        m_aWordResults.push_back({archived->path, word, archived->hitRecords});
        return 1;
    }
    m_aWordResults.push_back({m_archive.NewCachePath(), word, 0});
    return 0;
}

}  // namespace vlm::search
