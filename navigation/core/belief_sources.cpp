/*
 * Reads a book's belief sources from its collection's book-information file through
 * BeliefSourceData, which LibrarySourceData backs with the loaded collections. ReadBeliefSources
 * reads the whole table, bounds the last text by the next book with sources or by the collection's
 * end, and cuts each text between consecutive offsets; ReadSourcePosition reads one record's
 * position alone.
 */
#include "navigation/core/belief_sources.h"

#include "platform/le_bytes.h"
#include "app/core/library_data.h"

#include <cstdio>

namespace vlm::nav {
namespace {

// Where the texts of book's first source begin; none when the book has no sources.
bool firstTextOffset(BeliefSourceData& data, int book, std::uint64_t& offset) {
    // The first four bytes of a book's table are its first record's text offset, which is where
    // that book's texts begin.
    const _BooksInf* r = data.info(book);
    if (!r || r->pageCount2 == 0) return false;
    std::string rec;
    if (!data.read(book, r->pageTable2, r->pageTable2 + 4, rec)) return false;
    LeReader fields(rec);
    offset = fields.u32();
    return fields.ok();
}

}  // namespace

int BookOfKey(const std::string& key, int bookCount) {
    long long n = 0;
    std::size_t i = 0;
    // The loop stops once n passes bookCount, so a long run of digits cannot overflow; with
    // bookCount 5, key "12x" reads 1, then 12, and is refused.
    for (; i < key.size() && key[i] >= '0' && key[i] <= '9' && n <= bookCount; ++i) n = n * 10 + (key[i] - '0');
    if (i == 0 || n < 1 || n > bookCount) return 0;
    return static_cast<int>(n);
}

std::string SourceCardKey(int book, std::uint32_t position, std::uint32_t end) {
    char buf[64];
    // Fixed widths: book 3, position 120 and end 450 give "b000003", "0000000", "0", "0000120" and
    // "0000450" run together.
    std::snprintf(buf, sizeof buf, "b%06d%07d%01d%07u%07u", book, 0, 0, position, end);
    return buf;
}

SourcesRead ReadBeliefSources(BeliefSourceData& data, int book, std::vector<BeliefSource>& sources) {
    sources.clear();
    const _BooksInf* r = data.info(book);
    // A book without sources reads as an empty list, not as damage.
    if (!r || r->pageCount2 == 0) return SourcesRead::Read;
    const std::size_t n = r->pageCount2;
    std::string table;
    if (!data.read(book, r->pageTable2, r->pageTable2 + n * kSourceRecordSize, table)) return SourcesRead::Damaged;

    // Where the last text ends: the first later book of the collection that
    // has sources, else the collection's end.
    std::uint64_t textsEnd = 0;
    bool found = false;
    for (int next = book + 1; next <= data.lastBookOf(book) && !found; ++next) {
        const _BooksInf* nr = data.info(next);
        if (!nr || nr->pageCount2 == 0) continue;
        if (!firstTextOffset(data, next, textsEnd)) return SourcesRead::Damaged;
        found = true;
    }
    if (!found) {
        const _BooksInf* first = data.info(data.firstBookOf(book));
        if (!first) return SourcesRead::Damaged;
        // When no later book of the collection has sources, the footnoteTable field of the
        // collection's first book gives where that collection's texts end.
        textsEnd = first->footnoteTable;
    }

    std::vector<BeliefSource> out(n);
    std::vector<std::uint64_t> starts(n);
    for (std::size_t i = 0; i < n; ++i) {
        LeReader record(table, i * kSourceRecordSize);
        starts[i] = record.u32();
        record.skip(4);
        out[i].position = record.u32();
        if (!record.ok()) return SourcesRead::Damaged;
    }
    const std::uint64_t length = data.mainTextLength(book);
    for (std::size_t i = 0; i < n; ++i) {
        // Text i runs from its offset to the next record's offset, and the last one runs to
        // textsEnd.
        const std::uint64_t end = i + 1 < n ? starts[i + 1] : textsEnd;
        if (end < starts[i] || !data.read(book, starts[i], end, out[i].text)) return SourcesRead::Damaged;
        // out[i + 1].position was already filled by the first loop.
        out[i].end = i + 1 < n ? out[i + 1].position : static_cast<std::uint32_t>(length);
    }
    // sources is replaced only after every text is read, so a Damaged return leaves it empty.
    sources = std::move(out);
    return SourcesRead::Read;
}

bool ReadSourcePosition(BeliefSourceData& data, int book, int r, std::uint32_t& position) {
    const _BooksInf* info = data.info(book);
    if (!info || r < 0 || r >= info->pageCount2) return false;
    const std::uint64_t at = info->pageTable2 + static_cast<std::uint64_t>(r) * kSourceRecordSize;
    std::string rec;
    if (!data.read(book, at, at + kSourceRecordSize, rec)) return false;
    // Starting at byte 8 of the record reads only its third field, the main-text position.
    LeReader fields(rec, 8);
    position = fields.u32();
    return fields.ok();
}

int LibrarySourceData::bookCount() const { return m_data.g_nAllBooks; }

// Personal books are numbered after all library books.
int LibrarySourceData::firstBookOf(int book) const { return m_data.IsPersonalBook(book) ? m_data.g_nLibraryBooks + 1 : 1; }

int LibrarySourceData::lastBookOf(int book) const {
    return m_data.IsPersonalBook(book) ? m_data.g_nAllBooks : m_data.g_nLibraryBooks;
}

const _BooksInf* LibrarySourceData::info(int book) const { return m_data.BooksInfOf(book); }

bool LibrarySourceData::read(int book, std::uint64_t begin, std::uint64_t end, std::string& out) {
    out.clear();
    CFileA& file = m_data.CollectionOf(book).booksInf;
    // A source text is short; a span of megabytes is a damaged offset.
    constexpr std::uint64_t kLongest = 1 << 24;
    // kLongest is 16 MiB; a span longer than that, or one ending past the file, is refused before
    // any seek.
    if (begin > end || end > file.GetLength() || end - begin > kLongest) return false;
    if (begin == end) return true;
    out.resize(static_cast<std::size_t>(end - begin));
    file.Seek(static_cast<std::int64_t>(begin), CFileA::begin);
    return file.Read(out.data(), static_cast<std::uint32_t>(out.size())) == out.size();
}

std::uint64_t LibrarySourceData::mainTextLength(int book) const { return m_data.PartLength(book, 0); }

std::string LibrarySourceData::fileOf(int book) const { return m_data.CollectionOf(book).booksInf.GetFilePath(); }

}  // namespace vlm::nav
