#pragma once
// The library's and the personal collection's data files as the application
// object keeps them for the whole run: the dictionary headers and word
// dictionaries, the joined book offsets, the book-information records and
// book tables, and the open files. Filled once at start-up, in the stages that
// the start-up runs in its order.
//
// A stage that fails answers false. When a file was damaged (a count, limit or
// offset outside its file or table) m_damaged names it and
// m_bDamagedPersonal tells which collection it belongs to; the caller shows
// message 5 (library) or 87 (personal collection). Otherwise the open question
// of CFileA was already asked.
//
// Damaged files and trace lines go to m_damagedReport and m_dataTrace; the
// application points them at its asker (message 5 or 87 naming the file) and
// its step trace. A tool that sets neither reads the damage from m_damaged.
#include "app/core/damaged_file.h"
#include "app/core/book_offsets.h"
#include "app/core/book_table.h"
#include "app/core/books_inf.h"
#include "app/core/coded_block.h"
#include "app/core/dictionary_header.h"
#include "app/core/filea.h"
#include "app/core/word_dictionary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class Ccrc;

// An occurrence data file of the combined stream and a value the start-up
// leaves untouched.
struct SimulateCFileA {
    CFileA file;
    std::uint16_t value = 0;
};
using SimulateULL = std::uint64_t;

namespace vlm {

// The files and values of one collection.
struct CollectionData {
    vlm::DictionaryHeader header;
    vlm::WordDictionary dictionary;
    CFileA booksInf, bookText, data40, appendices, wordList, data9, data13, wordDictionary, dictionaryHeader;
    std::vector<std::unique_ptr<SimulateCFileA>> textFiles;
    std::vector<std::unique_ptr<CFileA>> attachFiles;
    std::uint64_t textLength = 0;
    std::uint64_t wordListLength = 0;
    std::vector<_AllBookInf> offsets;  // the offset file's records until they are joined
};

class LibraryData : public vlm::JoinedBookOffsets {
public:
    LibraryData() = default;
    virtual ~LibraryData() = default;
    LibraryData(const LibraryData&) = delete;
    LibraryData& operator=(const LibraryData&) = delete;

    // The start-up stages, in their order. collection: a personal collection exists.
    bool ReadDictionaryHeader(const Ccrc& tables);
    bool ReadLibraryOffsets(const Ccrc& tables);
    bool ReadUserDictionaryHeader(const Ccrc& tables);
    bool OpenBookFiles(const Ccrc& tables, bool collection);
    bool OpenRemainingFiles(const Ccrc& tables, bool collection);
    bool ReadBooksInf(bool collection);
    // Fills the book tables of the library (library 1) or of the personal
    // books (0); volumeWord is UI string 410.
    bool Read_BTbl(int library, const std::string& volumeWord);
    // Every stage and both book tables; for tools and tests.
    bool LoadAll(const Ccrc& tables, bool collection, const std::string& volumeWord);
    // Closes the personal collection's open files, so that they can be deleted.
    void ClosePersonalFiles();

    // Told of every damaged file as it is found.
    std::function<void(const vlm::DamagedFile& damaged, bool personal)> m_damagedReport;
    // Where the start-up's trace lines go.
    std::function<void(const std::string&)> m_dataTrace;

    bool IsPersonalBook(int book) const { return book > g_nLibraryBooks; }
    CollectionData& CollectionOf(int book) { return IsPersonalBook(book) ? m_personal : m_library; }
    const CollectionData& CollectionOf(int book) const { return IsPersonalBook(book) ? m_personal : m_library; }
    const _BooksInf* BooksInfOf(int book) const;

    // Expands length characters of book's coded text (its collection's
    // dictionary) into output, which holds length + W bytes (W the larger
    // word length). False when the codes end early or name no word; the
    // damaged file is noted.
    bool ExpandCodes(char* output, std::size_t length, const std::uint8_t* coded, std::size_t codedSize, int book);

    enum class BlockStatus { Ok, Empty, Damaged };
    // Reads the coded block of (book, part) with its trailer into codes and
    // checks the trailer's byte sum; codes keeps the block without the trailer.
    BlockStatus ReadCodedBlock(int book, int part, std::vector<std::uint8_t>& codes);
    // The same block mapped from the file where possible (read otherwise),
    // nothing copied. A block longer than checkNowUpTo is not added up here:
    // its sum is left pending in codes (CodedBlock::CheckSumStep).
    BlockStatus ReadCodedBlock(int book, int part, CodedBlock& codes,
                               std::size_t checkNowUpTo = std::numeric_limits<std::size_t>::max());
    // As above, the block cut from maps' mapping of its collection's file
    // (mapped there when not yet), or mapped alone when that is refused.
    BlockStatus ReadCodedBlock(int book, int part, CodedBlock& codes, std::size_t checkNowUpTo,
                               CodedTextMappings& maps);
    // The decoded text of (book, part), in the program's 8-bit code; false
    // when a file is damaged.
    bool ReadPartText(int book, int part, std::string& text);

    // Reads [begin, end) of a file; false (and the file noted as damaged) when
    // the range lies outside it.
    bool ReadRange(CFileA& file, std::uint64_t begin, std::uint64_t end, std::string& out, bool personal);
    void NoteDamaged(const vlm::DamagedFile& damaged, bool personal);
    void NoteDamaged(const std::string& path, bool personal) { NoteDamaged({path, "a count or offset does not fit the file"}, personal); }

    int LargestWordLength() const { return std::max(g_nWordLength, g_nUserWordLength); }

    CollectionData m_library, m_personal;

    int g_nWordLength = 0, g_nUserWordLength = 0;
    std::array<std::int32_t, 6> g_anCodeLimits{}, g_anUserCodeLimits{};
    std::int64_t g_nDictEntriesInMemory = 0, g_nUserDictEntriesInMemory = 0;
    int g_nIndexRecordSize = 0, g_nUserIndexRecordSize = 0, g_nArchiveRecordSize = 0;
    std::uint64_t& g_nTextLength = m_library.textLength;
    std::uint64_t& g_nUserTextLength = m_personal.textLength;
    std::uint64_t& g_nWordListLength = m_library.wordListLength;
    std::uint64_t& g_nUserWordListLength = m_personal.wordListLength;
    std::vector<SimulateULL>& g_aTextFileStart = m_library.header.occurrenceFileStarts;
    std::vector<SimulateULL>& g_aUserTextFileStart = m_personal.header.occurrenceFileStarts;

    CFileA& g_fileBooksInf = m_library.booksInf;
    CFileA& g_fileBookText = m_library.bookText;
    CFileA& g_fileData40 = m_library.data40;
    CFileA& g_fileAppendices = m_library.appendices;
    CFileA& g_fileWordList = m_library.wordList;
    CFileA& g_fileData9 = m_library.data9;
    CFileA& g_fileData13 = m_library.data13;
    CFileA& g_fileWordDictionary = m_library.wordDictionary;
    std::vector<std::unique_ptr<SimulateCFileA>>& g_aTextFiles = m_library.textFiles;
    std::vector<std::unique_ptr<SimulateCFileA>>& g_aUserTextFiles = m_personal.textFiles;
    std::vector<std::unique_ptr<CFileA>>& g_aAttachFiles = m_library.attachFiles;
    std::vector<std::unique_ptr<CFileA>>& g_aUserAttachFiles = m_personal.attachFiles;
    CFileA g_fileStatements, g_fileResults, g_fileHitPositions;

    std::vector<_BooksInf> g_aBooksInf;
    std::vector<BookTable> g_aBookTable;
    // One name per book group in the interface language, library groups then
    // personal ones; the main frame fills them.
    std::vector<std::string> g_aGroupNames;
    // Span of the entries of one page, set by CPageA::EntryAtA/B.
    int g_nEntrySpan = 0;

    vlm::DamagedFile m_damaged;
    bool m_bDamagedPersonal = false;

private:
    bool ReadHeader(CFileA& file, CollectionData& c, bool personal);
    bool OpenFile(CFileA& file, const std::string& path, unsigned flags);
    bool OpenCollectionFiles(CollectionData& c, const Ccrc& tables, bool personal);
    void Trace(const std::string& text) const;
    BlockStatus ReadCodedBlock(int book, int part, CodedBlock& codes, std::size_t checkNowUpTo, CodedTextMappings* maps);
    std::vector<char> m_expandScratch;
};

}  // namespace vlm
