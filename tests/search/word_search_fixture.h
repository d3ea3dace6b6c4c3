#pragma once
// A small library with a personal collection, its word files written by the
// builder, and the search objects opened over them.
#include "search/core/collection_word_files.h"
#include "search/core/word_search.h"
#include "tests/support/test_library.h"
#include "tools/builder/search_index_writer.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::test {

// UTF-8 text in the program's code (code page 1256).
std::string cp(const std::string& utf8);

inline search::CollectionHeaderValues headerValues(const builder::SearchIndexValues& v) {
    return {v.wordWidth, v.postingsBases, v.blockEnds};
}

inline search::WordFilePaths enginePaths(const builder::SearchIndexPaths& p) {
    return {p.wordList, p.wordIndex, p.postingsCounts, p.forms, p.ignoredMap, p.postings};
}

// Start of every unit in the combined space, indexed [collection][block][book]
// (collection 0 library, 1 personal), computed from the texts alone.
struct JoinedUnits {
    std::vector<std::vector<std::vector<std::uint64_t>>> start;
    JoinedUnits(const builder::CorpusCollection& library, const builder::CorpusCollection* personal);
};

struct WordFixture {
    TempFolder folder;
    builder::CorpusCollection library, personal;
    std::vector<builder::SubstitutionPair> substitutions;
    builder::LibrarySearchValues values;
    search::CollectionWordFiles libraryFiles, personalFiles;
    search::SubstitutionTable substitutes;
    search::SearchStateFlag state{search::kSearchRunning};
    std::unique_ptr<search::WordSearch> search;

    // Writes and opens the word files; withPersonal false leaves the personal collection out.
    void build(bool withPersonal = true, std::uint16_t libraryWidth = 12, std::uint16_t personalWidth = 7);
    // The records of a word-result file.
    static std::vector<search::NewSimulateULL> readResult(const std::string& path);
    std::string cacheFolder() const { return folder.path() + "/cache/"; }
};

// The small corpus of the case tables: two library books and one personal book.
void fillSmallCorpus(WordFixture& f);

}  // namespace vlm::test
