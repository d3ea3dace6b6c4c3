#pragma once
// The word-search side of the search engine as the worker drives it: per
// query word a cached result or a fresh search, and after each statement the
// archive step. The frame's members of the same names wrap this object.
#include "search/core/search_archive.h"
#include "search/core/word_result_cache.h"
#include "search/core/word_search.h"

#include <string>

namespace vlm::search {

class WordSearchEngine {
public:
    WordSearchEngine(WordSearch& search, SearchArchive& archive, SearchStateFlag& state)
        : m_search(search), m_archive(archive), m_cache(archive), m_state(state) {}

    // The result of one word: the last element of m_aWordResults afterwards.
    // 1 when there is a result (possibly empty), 0 when the search failed or
    // was stopped (nothing is appended then).
    int RunWord(const std::string& word, const SearchOptions& options);

    // The archive step after a statement; the statement's results are emptied.
    void FinishStatement(const SearchOptions& options, std::uint64_t limitMB);

    std::vector<SearchRes>& wordResults() { return m_cache.m_aWordResults; }
    std::uint32_t m_nWordHits = 0;

private:
    WordSearch& m_search;
    SearchArchive& m_archive;
    WordResultCache m_cache;
    SearchStateFlag& m_state;
};

}  // namespace vlm::search
