#pragma once
// The word results of the running statement, and where a word's result comes
// from: an earlier word of the statement, the archive, or a new cache file.
#include "search/core/search_archive.h"
#include "search/core/search_types.h"

#include <string>
#include <vector>

namespace vlm::search {

class WordResultCache {
public:
    explicit WordResultCache(SearchArchive& archive) : m_archive(archive) {}

    // Appends one SearchRes for word to m_aWordResults. 1: it names a result
    // to reuse (records set); 0: it names a new file the word search is to make.
    int FindCachedResult(const std::string& word, const SearchOptions& options);

    std::vector<SearchRes> m_aWordResults;

private:
    SearchArchive& m_archive;
};

}  // namespace vlm::search
