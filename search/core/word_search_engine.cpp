/*
 * Answers one query word from the result cache or a fresh search and keeps its hit count. After a
 * statement, every word result is entered into the archive; when a stop cuts the first pass short,
 * the rest is entered without the state flag.
 */
#include "search/core/word_search_engine.h"

namespace vlm::search {

int WordSearchEngine::RunWord(const std::string& word, const SearchOptions& options) {
    if (m_cache.FindCachedResult(word, options)) {
        m_nWordHits = m_cache.m_aWordResults.back().records;
        return 1;
    }
    const int done = m_search.SearchWord(word, options, m_cache.m_aWordResults.back());
    m_nWordHits = m_search.m_nWordHits;
    if (!done) m_cache.m_aWordResults.pop_back();
    return done;
}

void WordSearchEngine::FinishStatement(const SearchOptions& options, std::uint64_t limitMB) {
    std::size_t resume = 0;
    m_archive.EnterWordResults(m_cache.m_aWordResults, resume, options, limitMB, &m_state);
    // A stop during the step still enters the rest.
    if (resume < m_cache.m_aWordResults.size())
        m_archive.EnterWordResults(m_cache.m_aWordResults, resume, options, limitMB, nullptr);
    m_cache.m_aWordResults.clear();
}

}  // namespace vlm::search
