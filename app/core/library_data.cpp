/*
 * Loads the library's and the personal collection's data files into LibraryData in start-up
 * stages, each answering false at its first failure. Damage a stage detects goes through
 * NoteDamaged, which records the file and its collection and forwards them to m_damagedReport.
 * ReadRange is the bounded read most stages use. The header stages set the word lengths and code
 * limits that later stages depend on: OpenRemainingFiles uses them for the index record sizes, and
 * ReadPartText through LargestWordLength. So the header stages must run before the others.
 * OpenBookFiles joins the book offsets, after which ReadCodedBlock locates blocks through
 * RecordIndex and g_aAllBookInf/g_aAllBookInf2. ReadBooksInf fills the records that Read_BTbl then
 * reads into book tables.
 */
#include "app/core/library_data.h"

#include "app/core/ccrc.h"

#include "app/core/data_file_entries.h"
#include "platform/huge_pages.h"
#include "platform/le_bytes.h"

#include <algorithm>
#include <new>

namespace vlm {

namespace {

constexpr unsigned kLibraryFlags = CFileA::modeRead | CFileA::shareDenyRead;  // 48
constexpr unsigned kPersonalFlags = CFileA::modeRead | CFileA::shareDenyWrite;  // 32

// The largest contiguous read of a catalogue or label: more is a damaged offset.
constexpr std::uint64_t kMaxFieldBytes = 1u << 20;

}  // namespace

// Each call overwrites the earlier record, so m_damaged names the last damaged file. The trace
// line is written before the report is called.
void LibraryData::NoteDamaged(const vlm::DamagedFile& damaged, bool personal) {
    m_damaged = damaged;
    m_bDamagedPersonal = personal;
    Trace("damaged " + damaged.text());
    if (m_damagedReport) m_damagedReport(damaged, personal);
}

void LibraryData::Trace(const std::string& text) const {
    if (m_dataTrace) m_dataTrace(text);
}

// ReadUserDictionaryHeader and the probe in OpenRemainingFiles pass 0, 0 instead, so that a
// missing file there raises no question.
bool LibraryData::OpenFile(CFileA& file, const std::string& path, unsigned flags) {
    return file.Open(path, flags, 1, 1);
}

bool LibraryData::ReadRange(CFileA& file, std::uint64_t begin, std::uint64_t end, std::string& out, bool personal) {
    out.clear();
    // begin > end is tested first so that end - begin cannot wrap around. A single range over 64
    // times kMaxFieldBytes (67,108,864 bytes) counts as damage, which also keeps the 32-bit read
    // count below its limit.
    if (begin > end || end > file.GetLength() || end - begin > kMaxFieldBytes * 64) {
        NoteDamaged(file.GetFilePath(), personal);
        return false;
    }
    // An empty range succeeds with an empty out, without a seek.
    if (begin == end) return true;
    try {
        // An allocation failure for a huge range is reported as damage rather than propagated.
        out.resize(static_cast<std::size_t>(end - begin));
    } catch (const std::bad_alloc&) {
        NoteDamaged(file.GetFilePath(), personal);
        return false;
    }
    file.Seek(static_cast<std::int64_t>(begin), CFileA::begin);
    if (file.Read(out.data(), static_cast<std::uint32_t>(out.size())) != out.size()) {
        NoteDamaged(file.GetFilePath(), personal);
        return false;
    }
    return true;
}

bool LibraryData::ReadHeader(CFileA& file, CollectionData& c, bool personal) {
    std::string bytes;
    const std::uint64_t length = file.GetLength();
    // The header is small; a longer file is read only as far as its counts reach.
    if (!ReadRange(file, 0, std::min<std::uint64_t>(length, vlm::kLargestDictionaryHeader), bytes, personal))
        return false;
    const auto header = vlm::parseDictionaryHeader(bytes);
    vlm::CodeRanges ranges;
    // A header that does not parse, has word length 0, or whose code limits CodeRanges rejects
    // names the file as damaged.
    if (!header || header->wordLength == 0 || !vlm::CodeRanges::FromLimits(header->codeLimits, ranges)) {
        NoteDamaged(file.GetFilePath(), personal);
        return false;
    }
    c.header = *header;
    const int w = header->wordLength;
    // The personal header fills only the user values. The library header also sets the archive
    // record size: word length 20 gives 296.
    if (personal) {
        g_nUserWordLength = w;
        g_anUserCodeLimits = header->codeLimits;
        g_nUserDictEntriesInMemory = ranges.entriesInMemory;
    } else {
        g_nWordLength = w;
        g_anCodeLimits = header->codeLimits;
        g_nDictEntriesInMemory = ranges.entriesInMemory;
        g_nArchiveRecordSize = w + 276;
    }
    return true;
}

bool LibraryData::ReadDictionaryHeader(const Ccrc& tables) {
    CFileA file;
    if (!OpenFile(file, tables.FilePath(vlm::entry::kDictionaryHeader), kLibraryFlags)) return false;
    const bool ok = ReadHeader(file, m_library, false);
    file.Close();
    // Without a collection the personal word length is the library's.
    g_nUserWordLength = g_nWordLength;
    return ok;
}

bool LibraryData::ReadLibraryOffsets(const Ccrc& tables) {
    CFileA file;
    if (!OpenFile(file, tables.FilePath(vlm::entry::kBookOffsets), kLibraryFlags)) return false;
    std::string bytes;
    if (!ReadRange(file, 0, file.GetLength(), bytes, false)) return false;
    if (!vlm::parseBookOffsets(bytes, m_library.offsets)) {
        NoteDamaged(file.GetFilePath(), false);
        return false;
    }
    // The offset file has three records per book: 30,000 records give 10,000 books, and a
    // remainder is dropped by the integer division. The "all" counts start as the library's.
    g_nLibraryRecords = static_cast<int>(m_library.offsets.size());
    g_nLibraryBooks = g_nLibraryRecords / 3;
    g_nAllRecords = g_nLibraryRecords;
    g_nAllBooks = g_nLibraryBooks;
    return true;
}

bool LibraryData::ReadUserDictionaryHeader(const Ccrc& tables) {
    // This is reset before the open, so a failure leaves the personal word length equal to the
    // library's.
    g_nUserWordLength = g_nWordLength;
    CFileA& file = m_personal.dictionaryHeader;
    // No question when it is missing: the start ends without a message.
    if (!file.Open(tables.AddFilePath(vlm::entry::kDictionaryHeader), kPersonalFlags, 0, 0)) return false;
    return ReadHeader(file, m_personal, true);
}

bool LibraryData::OpenBookFiles(const Ccrc& tables, bool collection) {
    if (!OpenFile(g_fileBooksInf, tables.FilePath(vlm::entry::kBooksInf), kLibraryFlags)) return false;
    if (!OpenFile(g_fileBookText, tables.FilePath(vlm::entry::kBookText), kLibraryFlags)) return false;
    // The text length is taken here because joinBookOffsets below checks offsets against it.
    g_nTextLength = g_fileBookText.GetLength();
    Trace("velmora2 line 1103 , Bop.Open");
    // The offsets were read at the start; the file is opened again as it was then.
    {
        // Only the success of this open matters; nothing is read from the file.
        CFileA offsets;
        if (!OpenFile(offsets, tables.FilePath(vlm::entry::kBookOffsets), kLibraryFlags)) return false;
    }
    Trace("velmora2 line 1054, 1004 open");
    // Cleared even without a collection, so a library-only start joins against an empty personal
    // list.
    m_personal.offsets.clear();
    if (collection) {
        if (!OpenFile(m_personal.bookText, tables.AddFilePath(vlm::entry::kBookText), kPersonalFlags)) return false;
        g_nUserTextLength = m_personal.bookText.GetLength();
        CFileA offsets;
        if (!OpenFile(offsets, tables.AddFilePath(vlm::entry::kBookOffsets), kPersonalFlags)) return false;
        std::string bytes;
        if (!ReadRange(offsets, 0, offsets.GetLength(), bytes, true)) return false;
        if (!vlm::parseBookOffsets(bytes, m_personal.offsets)) {
            NoteDamaged(offsets.GetFilePath(), true);
            return false;
        }
    }
    Trace("velmora2 line 1045 , Tmp_AllBkInfo");
    // *this receives the joined offsets. Each failure result names the offset file of the side
    // that did not fit.
    switch (vlm::joinBookOffsets(m_library.offsets, g_nTextLength, m_personal.offsets, g_nUserTextLength, *this)) {
    case vlm::JoinResult::Ok: break;
    case vlm::JoinResult::LibraryDamaged: NoteDamaged(tables.FilePath(vlm::entry::kBookOffsets), false); return false;
    case vlm::JoinResult::PersonalDamaged: NoteDamaged(tables.AddFilePath(vlm::entry::kBookOffsets), true); return false;
    }
    // The raw offset records are no longer needed after the join; shrink_to_fit releases their
    // memory.
    m_library.offsets.clear();
    m_library.offsets.shrink_to_fit();
    m_personal.offsets.clear();
    m_personal.offsets.shrink_to_fit();
    return true;
}

bool LibraryData::OpenCollectionFiles(CollectionData& c, const Ccrc& tables, bool personal) {
    const unsigned flags = personal ? kPersonalFlags : kLibraryFlags;
    const auto path = [&](int n) { return personal ? tables.AddFilePath(n) : tables.FilePath(n); };
    // The library's book-information file was already opened in OpenBookFiles as g_fileBooksInf.
    if (personal && !OpenFile(c.booksInf, path(12), flags)) return false;
    if (!personal) {
        // The two collections open entries 40 and 41 in opposite orders; the first open that fails
        // ends the stage.
        if (!OpenFile(c.data40, path(40), flags) || !OpenFile(c.appendices, path(41), flags)) return false;
    } else {
        if (!OpenFile(c.appendices, path(41), flags) || !OpenFile(c.data40, path(40), flags)) return false;
    }
    const std::vector<std::string>& f3 = personal ? tables.m_addF3Paths : tables.m_F3Paths;
    const std::size_t fileCount = c.header.occurrenceFileStarts.size();
    // Every occurrence file the header counts needs a path of its own.
    if (fileCount > f3.size()) {
        NoteDamaged(path(44), personal);
        return false;
    }
    c.textFiles.clear();
    for (std::size_t i = 0; i < fileCount; ++i) {
        // Each occurrence file is held in a SimulateCFileA whose value stays 0 here.
        c.textFiles.push_back(std::make_unique<SimulateCFileA>());
        if (!OpenFile(c.textFiles.back()->file, f3[i], flags)) return false;
    }
    const std::vector<std::string>& f2 = personal ? tables.m_addF2Paths : tables.m_F2Paths;
    c.attachFiles.clear();
    // Every attach path in the table is opened, independent of any count in the header.
    for (const std::string& p : f2) {
        c.attachFiles.push_back(std::make_unique<CFileA>());
        if (!OpenFile(*c.attachFiles.back(), p, flags)) return false;
    }
    if (!OpenFile(c.wordList, path(11), flags)) return false;
    // Only the low 32 bits of the length are kept: a length of 4,294,967,306 bytes is stored as
    // 10.
    c.wordListLength = c.wordList.GetLength() & 0xFFFFFFFFu;
    if (!OpenFile(c.data9, path(9), flags) || !OpenFile(c.data13, path(13), flags) ||
        !OpenFile(c.wordDictionary, path(14), flags))
        return false;
    if (!personal) Trace("velmora2 line 1054 , Reading 1byte & 2 byte dic");
    bool loaded = false;
    try {
        loaded = c.dictionary.Load(c.header, c.wordDictionary, !personal);
    } catch (const std::bad_alloc&) {
        // After an allocation failure the dictionary is cleared and loaded stays false, so the
        // file is reported as damaged.
        c.dictionary.Clear();
    }
    if (!loaded) {
        NoteDamaged({path(14), "shorter than its words in memory or longer than its codes can name"}, personal);
        return false;
    }
    return true;
}

bool LibraryData::OpenRemainingFiles(const Ccrc& tables, bool collection) {
    Trace("velmora2 line 1024 , Reading Files");
    if (!OpenCollectionFiles(m_library, tables, false)) return false;
    if (collection && !OpenCollectionFiles(m_personal, tables, true)) return false;
    // An index record is the word length plus 4 bytes, so 20 gives 24. Without a collection, both
    // sizes come out equal, because the user word length was set to the library's.
    g_nIndexRecordSize = g_nWordLength + 4;
    g_nUserIndexRecordSize = g_nUserWordLength + 4;

    // A probe open that raises no question decides the flags: the given ones for an existing file,
    // 4130u otherwise.
    const auto openSearchFile = [&](CFileA& file, int entry, unsigned existing) {
        const std::string p = tables.FilePath(entry);
        CFileA probe;
        const bool exists = probe.Open(p, CFileA::modeRead, 0, 0);
        probe.Close();
        return OpenFile(file, p, exists ? existing : 4130u);
    };
    // Statements, results and hit positions are opened in this order, stopping at the first
    // failure. Only the latter two are opened for writing.
    return openSearchFile(g_fileStatements, 95, kLibraryFlags) &&
           openSearchFile(g_fileResults, 96, CFileA::modeReadWrite | CFileA::shareDenyWrite) &&
           openSearchFile(g_fileHitPositions, 97, CFileA::modeReadWrite | CFileA::shareDenyWrite);
}

bool LibraryData::ReadBooksInf(bool collection) {
    Trace("velmora2 line 1319 , Reading Book Information");
    // 51 strings a book: 16 MB at 10,000 books, which would otherwise be
    // faulted in 4 KB at a time.
    const auto books = static_cast<std::size_t>(std::max(g_nAllBooks, 0));
    // Assigning {} drops earlier contents, so reserve makes a fresh block that adviseHugePages is
    // told about before any record is written.
    g_aBooksInf = {};
    g_aBooksInf.reserve(books);
    vlm::adviseHugePages(g_aBooksInf.data(), books * sizeof(_BooksInf));
    g_aBookTable = {};
    g_aBookTable.reserve(books);
    vlm::adviseHugePages(g_aBookTable.data(), books * sizeof(BookTable));
    g_aBookTable.resize(books);
    // Reads count whole records from the start of file, parses the record at each multiple of
    // kBooksInfSize, and rewinds the file.
    const auto readRecords = [&](CFileA& file, int count, bool personal) {
        std::string bytes;
        if (!ReadRange(file, 0, static_cast<std::uint64_t>(count) * vlm::kBooksInfSize, bytes, personal)) return false;
        for (int i = 0; i < count; ++i)
            g_aBooksInf.push_back(vlm::parseBooksInf(std::string_view(bytes).substr(static_cast<std::size_t>(i) * vlm::kBooksInfSize)));
        file.SeekToBegin();
        return true;
    };
    if (!readRecords(g_fileBooksInf, g_nLibraryBooks, false)) return false;
    // Personal records are appended after the library's, so personal book k sits at index
    // g_nLibraryBooks + k - 1, the first that Read_BTbl uses.
    if (collection && g_nCollectionBooks > 0) {
        Trace("velmora2 line 1326 , Reading User Book");
        if (!readRecords(m_personal.booksInf, g_nCollectionBooks, true)) return false;
    }
    return true;
}

bool LibraryData::Read_BTbl(int library, const std::string& volumeWord) {
    // Note that library 0 selects the personal collection.
    const bool personal = library == 0;
    CFileA& file = personal ? m_personal.booksInf : g_fileBooksInf;
    const int first = personal ? g_nLibraryBooks : 0;
    const int count = personal ? g_nCollectionBooks : g_nLibraryBooks;
    if (count <= 0) return true;
    // Both tables must reach first + count entries before any record is indexed.
    if (static_cast<int>(g_aBooksInf.size()) < first + count || static_cast<int>(g_aBookTable.size()) < first + count) {
        NoteDamaged(file.GetFilePath(), personal);
        return false;
    }
    const std::uint64_t fileLength = file.GetLength();
    // pageTable1 of the collection's first record marks the end of its catalogue texts; the last
    // book's field 49 also ends there.
    const std::uint64_t collectionEnd = g_aBooksInf[static_cast<std::size_t>(first)].pageTable1;

    // The catalogue texts of a collection lie together, after its records; read
    // them in one piece and take each field from it.
    const std::uint64_t regionBegin = static_cast<std::uint64_t>(count) * vlm::kBooksInfSize;
    std::string region;
    const std::uint64_t regionEnd = std::min(collectionEnd, fileLength);
    // The region is clipped to the file length and read only when it is non-empty.
    if (regionEnd > regionBegin && !ReadRange(file, regionBegin, regionEnd, region, personal)) return false;
    // A field past 1 MiB or beyond the file is damage. One wholly inside the region is copied from
    // it; any other is read on its own. For example, a region starting at 5,000 serves [5,100,
    // 5,160) as 60 bytes from region position 100.
    const auto readField = [&](std::uint64_t begin, std::uint64_t end, std::string& out) {
        if (end <= begin) {
            out.clear();
            return true;
        }
        if (end - begin > kMaxFieldBytes || end > fileLength) {
            NoteDamaged(file.GetFilePath(), personal);
            return false;
        }
        if (begin >= regionBegin && end <= regionBegin + region.size()) {
            out.assign(region, static_cast<std::size_t>(begin - regionBegin), static_cast<std::size_t>(end - begin));
            return true;
        }
        return ReadRange(file, begin, end, out, personal);
    };

    for (int i = 0; i < count; ++i) {
        const int d = first + i;
        if (i % 1000 == 0) Trace("velmora2 line 3667 , Read_BTbl " + std::to_string(i) + " books");
        _BooksInf& r = g_aBooksInf[static_cast<std::size_t>(d)];
        BookTable& t = g_aBookTable[static_cast<std::size_t>(d)];
        // Fields 0 to 48 each run from fieldOffsets[j] to fieldOffsets[j + 1]; field 49 is read
        // after the loop, because its end lies in the next record.
        for (int j = 0; j <= 48; ++j) {
            const std::uint32_t begin = r.fieldOffsets[static_cast<std::size_t>(j)];
            std::uint32_t& next = r.fieldOffsets[static_cast<std::size_t>(j) + 1];
            // A field whose end lies before its start is empty, and the next
            // field starts where this one does.
            if (next < begin) {
                // The offset is corrected inside g_aBooksInf itself: offsets 100 then 90 become
                // 100 and 100, so later readers see an empty field.
                next = begin;
                t[static_cast<std::size_t>(j)].clear();
                continue;
            }
            if (!readField(begin, next, t[static_cast<std::size_t>(j)])) return false;
        }
        if (r.fieldOffsets[49] == 0) r.fieldOffsets[49] = r.fieldOffsets[48];
        const std::string& volume = t[3];
        // Field 50 is field 1 with the volume word and field 3 appended, unless field 3 is empty
        // or "0": "X", word w and volume "2" give "X w 2".
        t[50] = !volume.empty() && volume != "0" ? t[1] + " " + volumeWord + " " + volume : t[1];
        const std::uint64_t end49 =
            i + 1 < count ? g_aBooksInf[static_cast<std::size_t>(d) + 1].fieldOffsets[0] : collectionEnd;
        if (!readField(r.fieldOffsets[49], end49, t[49])) return false;
    }
    return true;
}

bool LibraryData::LoadAll(const Ccrc& tables, bool collection, const std::string& volumeWord) {
    if (!ReadDictionaryHeader(tables) || !ReadLibraryOffsets(tables)) return false;
    if (collection && !ReadUserDictionaryHeader(tables)) return false;
    // Read_BTbl(1) fills the library's tables; the personal tables follow only with a collection.
    return OpenBookFiles(tables, collection) && OpenRemainingFiles(tables, collection) && ReadBooksInf(collection) &&
           Read_BTbl(1, volumeWord) && (!collection || Read_BTbl(0, volumeWord));
}

const _BooksInf* LibraryData::BooksInfOf(int book) const {
    // Books are numbered from 1, and index 0 holds book 1; 0 or a number past the table gives
    // nullptr.
    if (book < 1 || book > static_cast<int>(g_aBooksInf.size())) return nullptr;
    return &g_aBooksInf[static_cast<std::size_t>(book) - 1];
}

bool LibraryData::ExpandCodes(char* output, std::size_t length, const std::uint8_t* coded, std::size_t codedSize,
                              int book) {
    const bool personal = IsPersonalBook(book);
    CollectionData& c = personal ? m_personal : m_library;
    switch (c.dictionary.Expand(output, length, coded, codedSize)) {
    case vlm::ExpandStatus::Ok: return true;
    // A truncated block blames the book-text file, and an unknown code blames the word dictionary.
    case vlm::ExpandStatus::TruncatedBlock: NoteDamaged(c.bookText.GetFilePath(), personal); return false;
    case vlm::ExpandStatus::CodeOutsideDictionary: NoteDamaged(c.wordDictionary.GetFilePath(), personal); return false;
    }
    return false;
}

LibraryData::BlockStatus LibraryData::ReadCodedBlock(int book, int part, std::vector<std::uint8_t>& codes) {
    codes.clear();
    CodedBlock block;
    const BlockStatus status = ReadCodedBlock(book, part, block);
    // On Empty or Damaged the block is empty here, so codes stays empty. The default checkNowUpTo
    // checks the sum before returning.
    codes.assign(block.data(), block.data() + block.size());
    return status;
}

LibraryData::BlockStatus LibraryData::ReadCodedBlock(int book, int part, CodedBlock& codes, std::size_t checkNowUpTo) {
    return ReadCodedBlock(book, part, codes, checkNowUpTo, nullptr);
}

LibraryData::BlockStatus LibraryData::ReadCodedBlock(int book, int part, CodedBlock& codes, std::size_t checkNowUpTo,
                                                     CodedTextMappings& maps) {
    return ReadCodedBlock(book, part, codes, checkNowUpTo, &maps);
}

LibraryData::BlockStatus LibraryData::ReadCodedBlock(int book, int part, CodedBlock& codes, std::size_t checkNowUpTo,
                                                     CodedTextMappings* maps) {
    codes.clear();
    const int r = RecordIndex(book, part);
    if (r < 0) return BlockStatus::Empty;
    const bool personal = IsPersonalBook(book);
    CFileA& file = personal ? m_personal.bookText : g_fileBookText;
    const std::uint32_t size = g_aAllBookInf2[static_cast<std::size_t>(r)];
    if (size == 0) return BlockStatus::Empty;
    const std::uint64_t offset = g_aAllBookInf[static_cast<std::size_t>(r)].offset;
    // The block and its 4-byte trailer must end within the file: offset 1,000 and size 200 need a
    // length of at least 1,204.
    if (offset + size + 4 > file.GetLength()) {
        NoteDamaged(file.GetFilePath(), personal);
        return BlockStatus::Damaged;
    }
    const std::size_t withTrailer = static_cast<std::size_t>(size) + 4;
    if (maps) {
        std::shared_ptr<const CodedFileMapping>& whole = personal ? maps->personal : maps->library;
        // The whole-file mapping is kept in maps for later calls and remade when absent or shorter
        // than the file is now.
        if (!whole || whole->size() < file.GetLength()) whole = CodedFileMapping::Map(file.Descriptor(), file.GetLength());
        codes = CodedBlock::View(whole, offset, withTrailer);
    }
    // When the view or the single mapping is empty, the next step falls back to an ordinary read
    // into owned bytes.
    if (codes.empty()) codes = CodedBlock::Map(file.Descriptor(), offset, withTrailer);
    if (codes.empty()) {
        std::vector<std::uint8_t> bytes(withTrailer);
        file.Seek(static_cast<std::int64_t>(offset), CFileA::begin);
        if (file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())) != bytes.size()) {
            NoteDamaged(file.GetFilePath(), personal);
            return BlockStatus::Damaged;
        }
        codes = CodedBlock(std::move(bytes));
    }
    // The trailer is the big-endian 32-bit value right after the size bytes of the block.
    const std::uint32_t trailer =
        vlm::LeReader(std::string_view(reinterpret_cast<const char*>(codes.data()), withTrailer), size).u32BigEndian();
    codes.DropTail(4);
    // A block larger than checkNowUpTo is answered Ok at once, with its expected sum left in codes
    // to be checked later.
    if (size > checkNowUpTo) {
        codes.ExpectSum(trailer);
        return BlockStatus::Ok;
    }
    // A mismatched sum leaves codes empty as well as noting the damage.
    if (codedByteSum(codes.data(), size) != trailer) {
        codes.clear();
        NoteDamaged(file.GetFilePath(), personal);
        return BlockStatus::Damaged;
    }
    return BlockStatus::Ok;
}

bool LibraryData::ReadPartText(int book, int part, std::string& text) {
    text.clear();
    const std::uint64_t length = PartLength(book, part);
    std::vector<std::uint8_t> codes;
    const BlockStatus status = ReadCodedBlock(book, part, codes);
    if (status == BlockStatus::Damaged) return false;
    // A part of length 0 succeeds with empty text, whatever its block holds.
    if (length == 0) return true;
    // Each code expands to at most one word: 10 codes with a largest word length of 16 allow at
    // most 160 characters, so anything longer is damage.
    if (status == BlockStatus::Empty || length > codes.size() * static_cast<std::uint64_t>(LargestWordLength())) {
        NoteDamaged(CollectionOf(book).bookText.GetFilePath(), IsPersonalBook(book));
        return false;
    }
    // The scratch buffer is reused across calls and sized to the length plus W that ExpandCodes
    // needs, plus one byte.
    m_expandScratch.resize(static_cast<std::size_t>(length) + static_cast<std::size_t>(LargestWordLength()) + 1);
    if (!ExpandCodes(m_expandScratch.data(), static_cast<std::size_t>(length), codes.data(), codes.size(), book))
        return false;
    text.assign(m_expandScratch.data(), static_cast<std::size_t>(length));
    return true;
}

void LibraryData::ClosePersonalFiles() {
    CollectionData& c = m_personal;
    // Each of the collection's single files is closed; clearing the two vectors releases their
    // owned file objects.
    for (CFileA* f : {&c.booksInf, &c.bookText, &c.data40, &c.appendices, &c.wordList, &c.data9, &c.data13,
                      &c.wordDictionary, &c.dictionaryHeader})
        f->Close();
    c.textFiles.clear();
    c.attachFiles.clear();
}

}  // namespace vlm
