#pragma once
// The word data the main frame opens at its creation, with the frame's names
// for the word lookups, the word search, the cache and the archive. The frame
// holds one of these; its members of the same names forward here.
#include "search/core/collection_word_files.h"
#include "search/core/combined_positions.h"
#include "search/core/search_archive.h"
#include "search/core/word_search.h"
#include "search/core/word_search_engine.h"

#include <memory>
#include <string>

class Ccrc;

namespace vlm::search {

// Where the word data of both collections lies, and the values of their
// dictionary headers and unit tables.
struct WordSearchSetup {
    WordFilePaths library;
    CollectionHeaderValues libraryHeader;
    std::string substitutes;  // entry 37
    bool hasPersonal = false;
    WordFilePaths personal;
    CollectionHeaderValues personalHeader;
    std::string archiveIndex;  // entry 114
    std::string cacheFolder;   // lastsrchw
};

// The paths from the data-file tables (library entries 9, 11, 13, 20, 37, 38,
// the F3 list, entry 114, lastsrchw; the personal counterparts when
// personalHeader is given).
WordSearchSetup wordSearchSetup(const Ccrc& tables, const CollectionHeaderValues& libraryHeader,
                                const CollectionHeaderValues* personalHeader);

class MainFrameWords {
public:
    // Opens every word file and reads the substitution table and the archive.
    // False when a file could not be opened or is damaged (message 5 named it).
    bool Open(const WordSearchSetup& setup);

    // Record numbers, or -1 (also after a damaged file was reported).
    std::int64_t FindWordInWordList(const std::string& word);
    std::int64_t FindWordInUserWordList(const std::string& word);
    std::int64_t FindWordInIndex(const std::string& key);
    std::int64_t FindWordInUserIndex(const std::string& key);

    std::uint32_t m_nIndexCount = 0, m_nUserIndexCount = 0;
    std::uint32_t WordListCount = 0, UserWordListCount = 0;
    const SubstitutionTable& substitutes() const { return m_substitutes; }

    // One query word of the running statement: cached or searched (damage
    // found during the search is reported there).
    int RunWord(const std::string& word) { return m_engine->RunWord(word, m_options); }
    void FinishStatement() { m_engine->FinishStatement(m_options, ArchiveLimitMB); }
    std::vector<SearchRes>& m_aWordResults() { return m_engine->wordResults(); }

    void ReadArchive() { m_archive->ReadArchive(); }
    bool WriteArchive(bool sorted) { return m_archive->WriteArchive(sorted); }
    SearchArchive& archive() { return *m_archive; }
    WordSearch& wordSearch() { return *m_search; }

    SearchOptions m_options;
    std::uint64_t ArchiveLimitMB = 0;
    SearchStateFlag m_nSearchState{kSearchIdle};

private:
    CollectionWordFiles m_library, m_personal;
    bool m_hasPersonal = false;
    SubstitutionTable m_substitutes;
    std::unique_ptr<SearchArchive> m_archive;
    std::unique_ptr<WordSearch> m_search;
    std::unique_ptr<WordSearchEngine> m_engine;
};

}  // namespace vlm::search
