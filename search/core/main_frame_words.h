#pragma once
// The word data the main frame opens at its creation, with the frame's names
// for the word lookups, the word search, the cache and the archive. The frame
// holds one of these; its members of the same names forward here.
#include "app/core/damaged_file.h"
#include "search/core/collection_word_files.h"
#include "search/core/combined_positions.h"
#include "search/core/distance_check.h"
#include "search/core/search_archive.h"
#include "search/core/word_search.h"
#include "search/core/word_search_engine.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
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
    std::string libraryFolder; // the ini's folder: a cache inside it survives a move of the library
    std::string dataVersion;   // the ini's [version] dataversion, part of the cache's data stamp
    // The full-check signature tables (entry 60 of each collection), whose
    // digests are part of the stamp too.
    std::string librarySignatures, personalSignatures;
};

// The paths from the data-file tables (library entries 9, 11, 13, 20, 37, 38,
// the F3 list, entry 114, lastsrchw; the personal counterparts when
// personalHeader is given).
WordSearchSetup wordSearchSetup(const Ccrc& tables, const CollectionHeaderValues& libraryHeader,
                                const CollectionHeaderValues* personalHeader);

// The word results of the running statement, as the statement engine uses them.
class QueryWordResults {
public:
    virtual ~QueryWordResults() = default;
    // Appends the word's result (cached or searched) to results(); 0 when
    // the search failed or was stopped.
    virtual int RunWord(const std::string& word) = 0;
    virtual std::vector<SearchRes>& results() = 0;
    // Records of the last cached result, or postings of the last searched key.
    virtual std::uint32_t wordHits() const = 0;
    // The archive step after a statement; the results are emptied.
    virtual void FinishStatement() = 0;
    // Writes the archive index (sorted: in value order first).
    virtual bool WriteArchive(bool sorted) = 0;
};

class MainFrameWords : public QueryWordResults {
public:
    MainFrameWords() : m_nSearchState(m_ownState) {}
    // The word search tests the frame's own search state, which its worker
    // and the close path share.
    explicit MainFrameWords(SearchStateFlag& state) : m_nSearchState(state) {}
    MainFrameWords(const MainFrameWords&) = delete;
    MainFrameWords& operator=(const MainFrameWords&) = delete;

    // Opens every word file and reads the substitution table and the archive.
    // False when a file could not be opened or is damaged: damaged gets the
    // file (personal: one of the personal collection's); without it message 5
    // names the file.
    using DamagedReport = std::function<void(const DamagedFile&, bool personal)>;
    bool Open(const WordSearchSetup& setup, const DamagedReport& damaged = {});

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
    int RunWord(const std::string& word) override { return m_engine->RunWord(word, m_options); }
    void FinishStatement() override { m_engine->FinishStatement(m_options, ArchiveLimitMB); }
    std::vector<SearchRes>& m_aWordResults() { return m_engine->wordResults(); }
    std::vector<SearchRes>& results() override { return m_engine->wordResults(); }
    std::uint32_t wordHits() const override { return m_engine->m_nWordHits; }

    // The larger word width of the two collections.
    std::size_t largestWordWidth() const {
        return std::max<std::size_t>(m_library.width(), m_hasPersonal ? m_personal.width() : 0);
    }
    // The ignored-character maps and the block layout, for the distance check.
    IgnoredCharacters ignoredCharacters() const;

    void ReadArchive() { m_archive->ReadArchive(); }
    bool WriteArchive(bool sorted) override { return m_archive->WriteArchive(sorted); }
    SearchArchive& archive() { return *m_archive; }
    // The word files of each collection (the personal ones null without a collection).
    CollectionWordFiles& libraryFiles() { return m_library; }
    CollectionWordFiles* personalFiles() { return m_hasPersonal ? &m_personal : nullptr; }
    WordSearch& wordSearch() { return *m_search; }

    // Occurrences of the word's key in both collections: no word result of
    // the word can hold more records. 0 for a word the index does not know.
    std::uint64_t WordOccurrences(const std::string& word);

    // The archive (entry 114) is read and written by the search worker while
    // it runs and by the user interface otherwise; whoever touches it holds this.
    std::mutex& archiveMutex() { return m_archiveMutex; }

    SearchOptions m_options;
    std::uint64_t ArchiveLimitMB = 0;

private:
    SearchStateFlag m_ownState{kSearchIdle};
    std::mutex m_archiveMutex;

public:
    SearchStateFlag& m_nSearchState;

private:
    // The stamp of the opened word data that the archive's results must carry.
    std::string dataStamp(const WordSearchSetup& setup) const;
    CollectionWordFiles m_library, m_personal;
    bool m_hasPersonal = false;
    CombinedLayout m_layout;
    SubstitutionTable m_substitutes;
    std::unique_ptr<SearchArchive> m_archive;
    std::unique_ptr<WordSearch> m_search;
    std::unique_ptr<WordSearchEngine> m_engine;
};

}  // namespace vlm::search
