/*
 * Builds the word-search setup from the library tables and opens the word files of the library
 * and, when present, the personal collection. Open works in a fixed order: library files, then
 * substitutions at the library's word width, then the personal files. A DamagedFile thrown in
 * those steps goes to the caller's callback or to a file question. After that it reads the word
 * and key counts, builds the block layout and creates the archive with a data stamp. The word
 * search and the engine are created last and share m_nSearchState. The lookup methods catch damage
 * and answer -1, and WordOccurrences estimates a word's occurrences from postings byte lengths.
 */
#include "search/core/main_frame_words.h"

#include "app/core/ccrc.h"
#include "app/core/data_file_entries.h"
#include "app/core/file_questions.h"
#include "app/core/message_numbers.h"
#include "platform/file_system.h"
#include "app/core/damaged_file.h"
#include "app/core/library_data_stamp.h"
#include "search/core/word_data_stamp.h"
#include "search/core/word_folding.h"

#include <filesystem>

namespace vlm::search {
namespace {

// The entry function decides whether the paths come from the library's own entries or from the
// added collection's.
WordFilePaths collectionPaths(const std::function<std::string(int)>& entry, const std::vector<std::string>& postings) {
    WordFilePaths p;
    p.wordList = entry(11);
    p.wordIndex = entry(20);
    p.postingsCounts = entry(13);
    p.forms = entry(38);
    p.ignoredMap = entry(9);
    p.postings = postings;
    return p;
}

}  // namespace

WordSearchSetup wordSearchSetup(const Ccrc& tables, const CollectionHeaderValues& libraryHeader,
                                const CollectionHeaderValues* personalHeader) {
    WordSearchSetup s;
    // The header's postings file count decides how many of the listed files are used.
    const auto firstFiles = [](const std::vector<std::string>& paths, std::size_t count) {
        return std::vector<std::string>(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(std::min(count, paths.size())));
    };
    s.library = collectionPaths([&](int n) { return tables.FilePath(n); },
                                firstFiles(tables.m_F3Paths, libraryHeader.postingsBases.size()));
    s.libraryHeader = libraryHeader;
    s.substitutes = tables.FilePath(vlm::entry::kSubstitutions);
    if (personalHeader) {
        s.hasPersonal = true;
        s.personal = collectionPaths([&](int n) { return tables.AddFilePath(n); },
                                     firstFiles(tables.m_addF3Paths, personalHeader->postingsBases.size()));
        s.personalHeader = *personalHeader;
        s.personalSignatures = tables.AddFilePath(vlm::entry::kFullCheckTable);
    }
    s.librarySignatures = tables.FilePath(vlm::entry::kFullCheckTable);
    s.archiveIndex = tables.FilePath(vlm::entry::kSearchArchiveIndex);
    s.cacheFolder = tables.m_folders.lastsrchw;
    s.libraryFolder = vlm::folderOf(tables.m_strIniPath);
    s.dataVersion = tables.m_strDataVersion;
    return s;
}

std::string MainFrameWords::dataStamp(const WordSearchSetup& setup) const {
    // postingsBytes sums the sizes of the postings files; a file whose size cannot be read adds
    // nothing, so the stamp follows the size changes of the readable files.
    const auto values = [](const CollectionWordFiles& files, const WordFilePaths& paths, std::uint64_t listCount,
                           std::uint64_t keyCount, const std::string& signatures) {
        CollectionStampValues v{files.header(), listCount, keyCount, 0, vlm::signatureTableDigest(signatures)};
        for (const std::string& path : paths.postings) {
            std::error_code ec;
            const auto size = std::filesystem::file_size(path, ec);
            if (!ec) v.postingsBytes += size;
        }
        return v;
    };
    const CollectionStampValues library =
        values(m_library, setup.library, WordListCount, m_nIndexCount, setup.librarySignatures);
    // Without a personal collection the stamp is made from the library values alone.
    if (!m_hasPersonal) return wordDataStamp(setup.dataVersion, library, nullptr);
    const CollectionStampValues personal =
        values(m_personal, setup.personal, UserWordListCount, m_nUserIndexCount, setup.personalSignatures);
    return wordDataStamp(setup.dataVersion, library, &personal);
}

bool MainFrameWords::Open(const WordSearchSetup& setup, const DamagedReport& damaged) {
    // personal becomes true only after the library and substitution files have opened, so the
    // callback's flag is true only when the personal files throw.
    bool personal = false;
    try {
        // An open that fails without throwing returns false and reports nothing.
        if (!m_library.open(setup.library, setup.libraryHeader)) return false;
        if (!m_substitutes.open(setup.substitutes, setup.libraryHeader.wordWidth)) return false;
        m_hasPersonal = personal = setup.hasPersonal;
        if (m_hasPersonal && !m_personal.open(setup.personal, setup.personalHeader)) return false;
    } catch (const DamagedFile& e) {
        if (damaged) damaged(e, personal);
        else vlm::askFileQuestion(vlm::message::kLibraryFileDamaged, e.file);
        return false;
    }
    // The counts are read only after every file has opened, because the stamp built below uses
    // them.
    m_nIndexCount = m_library.wordIndex.keyCount();
    WordListCount = m_library.wordList.count();
    if (m_hasPersonal) {
        m_nUserIndexCount = m_personal.wordIndex.keyCount();
        UserWordListCount = m_personal.wordList.count();
    }
    CombinedLayout layout;
    // Block ends come from the collection headers; the personal ones are set only when that
    // collection is open.
    layout.library = setup.libraryHeader.blockEnds;
    if (m_hasPersonal) layout.personal = setup.personalHeader.blockEnds;
    m_layout = layout;
    m_layout.hasPersonal = m_hasPersonal;
    m_archive = std::make_unique<SearchArchive>(setup.archiveIndex, setup.cacheFolder, setup.libraryHeader.wordWidth,
                                                setup.libraryFolder);
    // The stamp is set before the archive is read.
    m_archive->setDataStamp(dataStamp(setup));
    m_archive->ReadArchive();
    // The word search receives a null personal collection when none is open, together with the
    // local layout and the shared search state.
    m_search = std::make_unique<WordSearch>(m_library, m_hasPersonal ? &m_personal : nullptr, m_substitutes, layout,
                                            m_nSearchState);
    m_engine = std::make_unique<WordSearchEngine>(*m_search, *m_archive, m_nSearchState);
    return true;
}

IgnoredCharacters MainFrameWords::ignoredCharacters() const {
    IgnoredCharacters ig;
    ig.layout = m_layout;
    ig.library = &m_library.ignoredMap;
    if (m_hasPersonal) ig.personal = &m_personal.ignoredMap;
    return ig;
}

namespace {

// Any DamagedFile thrown by the lookup becomes a file question and the answer -1.
template <typename Find>
std::int64_t reportingDamage(Find find) {
    try {
        return find();
    } catch (const DamagedFile& e) {
        vlm::askFileQuestion(vlm::message::kLibraryFileDamaged, e.file);
        return -1;
    }
}

}  // namespace

std::int64_t MainFrameWords::FindWordInWordList(const std::string& word) {
    return reportingDamage([&] { return m_library.wordList.FindWord(word); });
}

std::int64_t MainFrameWords::FindWordInUserWordList(const std::string& word) {
    // Without a personal collection the answer is -1 and nothing is searched.
    return m_hasPersonal ? reportingDamage([&] { return m_personal.wordList.FindWord(word); }) : -1;
}

std::int64_t MainFrameWords::FindWordInIndex(const std::string& key) {
    return reportingDamage([&] { return m_library.wordIndex.FindKey(key); });
}

std::int64_t MainFrameWords::FindWordInUserIndex(const std::string& key) {
    return m_hasPersonal ? reportingDamage([&] { return m_personal.wordIndex.FindKey(key); }) : -1;
}

}  // namespace vlm::search

namespace vlm::search {

std::uint64_t MainFrameWords::WordOccurrences(const std::string& word) {
    // The key as the word search chooses it.
    const std::string folded = trimBlanks(normalizeArabic(word));
    if (folded.empty()) return 0;
    std::string key = folded + ' ';
    // A substitution found for the trimmed word without diacritics replaces the whole key.
    if (const int p = m_substitutes.find(trimBlanks(removeDiacritics(word))); p >= 0) key = m_substitutes.to[p] + ' ';
    std::uint64_t bytes = 0;
    try {
        const auto add = [&](CollectionWordFiles& files) {
            const std::int64_t k = files.wordIndex.FindKey(key);
            // A key missing from a collection's index adds no bytes.
            if (k < 0) return;
            for (const PostingsSpan& span : files.postingsCounts.spans(static_cast<std::uint32_t>(k)))
                bytes += span.byteLength;
        };
        add(m_library);
        if (m_hasPersonal) add(m_personal);
    } catch (const DamagedFile&) {
        // The search itself reports the damage.
    }
    // For example, 600 postings bytes give 100 occurrences; damage part way through divides
    // whatever bytes were counted before it.
    return bytes / 6;  // 6-byte postings records
}

}  // namespace vlm::search
