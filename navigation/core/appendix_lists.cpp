/*
 * Lists the appendix entries of the library's and the personal collection's appendix files for one
 * chosen section, optionally limited to one book. Load must run first: it wires each index's
 * damage report to m_damaged with its collection flag, and it loads the personal index only when
 * its file is open. SelectSection sets the library and personal spans, which EntryRow treats as
 * one list with library rows first. EntryRow checks each record, reads pages only when the book
 * changes, and caches the last row. FindAppendicesAt finds the entries at a reading position, and
 * ReadAttachment reads an entry's bytes.
 */
#include "navigation/core/appendix_lists.h"

#include "app/core/library_data.h"

#include <algorithm>
#include <cstdio>

namespace vlm::nav {

AppendixLists::AppendixLists(LibraryData& data, CShare* share, PlaceWords words, std::vector<std::string> libraryNames)
    : m_data(data), m_pages(data, share), m_words(std::move(words)), m_libraryNames(std::move(libraryNames)) {}

void AppendixLists::Load() {
    // The library index reports with false and the personal index with true.
    m_library.m_damaged = [this](const DamagedFile& f) {
        if (m_damaged) m_damaged(f, false);
    };
    m_personal.m_damaged = [this](const DamagedFile& f) {
        if (m_damaged) m_damaged(f, true);
    };
    m_librarySource = std::make_unique<FileByteSource>(m_data.m_library.appendices);
    m_library.Load(*m_librarySource, m_data.m_library.appendices.GetFilePath());
    // m_bPersonal records whether the personal appendices file is open; the personal paths below
    // check it before using m_personal.
    m_bPersonal = m_data.m_personal.appendices.IsOpen();
    if (m_bPersonal) {
        m_personalSource = std::make_unique<FileByteSource>(m_data.m_personal.appendices);
        m_personal.Load(*m_personalSource, m_data.m_personal.appendices.GetFilePath());
    }
    // Clears both caches so no row or pages from before the reload are reused.
    m_nRowCached = -1;
    m_nPagesBook = -1;
}

bool AppendixLists::BookHasAppendices(int book) const {
    // book is 0-based here, while BooksInfOf takes 1-based numbers.
    const _BooksInf* inf = m_data.BooksInfOf(book + 1);
    return inf && inf->hasAttachments != 0;
}

std::vector<std::string> AppendixLists::SectionNames(bool personal) const {
    // Library section names come from the constructor; personal names come from the personal
    // index's sections.
    if (!personal) return m_libraryNames;
    std::vector<std::string> names;
    for (const CMolhaqs& s : m_personal.Sections()) names.push_back(s.m_strName);
    return names;
}

std::vector<AppendixSectionRow> AppendixLists::Sections(bool filter, int book) {
    std::vector<AppendixSectionRow> rows;
    // Without a filter, or with a negative book, the library index's sections are listed; personal
    // sections are listed only when filtering by a personal book.
    const bool byBook = filter && book >= 0;
    if (byBook && !BookHasAppendices(book)) return rows;
    const int libraryBooks = m_data.g_nLibraryBooks;
    const bool personal = byBook && book >= libraryBooks;
    AppendixIndex& index = personal ? m_personal : m_library;
    if (personal && !m_bPersonal) return rows;
    const std::vector<std::string> names = SectionNames(personal);
    for (std::uint16_t s = 0; s < index.SectionCount(); ++s) {
        // When filtering, a section is kept only if FindBook finds the book in it; personal books
        // are passed relative to the library's count.
        if (byBook && index.FindBook(s, personal ? book - libraryBooks : book) < 0) continue;
        // A section beyond the names list gets an empty name.
        rows.push_back({s, s < names.size() ? names[s] : std::string()});
    }
    return rows;
}

void AppendixLists::SelectSection(std::uint16_t s, bool filter, int book) {
    m_nSection = s;
    // Everything starts at zero, so a personal book with no personal file lists nothing.
    m_nLibraryFirst = m_nLibraryCount = m_nPersonalFirst = m_nPersonalCount = 0;
    m_nRowCached = -1;
    if (filter && book >= 0) {
        // A book without records in the section lists nothing (never another book's entries).
        const int libraryBooks = m_data.g_nLibraryBooks;
        if (book >= libraryBooks) {
            if (!m_bPersonal) return;
            const AppendixIndex::Span span = m_personal.BookSpan(s, book - libraryBooks);
            m_nPersonalFirst = span.first;
            m_nPersonalCount = span.count;
        } else {
            const AppendixIndex::Span span = m_library.BookSpan(s, book);
            m_nLibraryFirst = span.first;
            m_nLibraryCount = span.count;
        }
        return;
    }
    // Without a filter, each index lists its section's whole record count from record 0.
    if (s < m_library.SectionCount()) m_nLibraryCount = m_library.Sections()[s].m_nCount;
    if (m_bPersonal && s < m_personal.SectionCount()) m_nPersonalCount = m_personal.Sections()[s].m_nCount;
}

std::optional<AppendixEntryRow> AppendixLists::EntryRow(int i) {
    if (i < 0 || i >= EntryCount()) return std::nullopt;
    if (i == m_nRowCached) return m_rowCache;
    // Rows below m_nLibraryCount are library records and the rest are personal: with 5 library and
    // 3 personal rows, row 6 is personal record m_nPersonalFirst + 1.
    const bool personal = static_cast<std::uint32_t>(i) >= m_nLibraryCount;
    AppendixIndex& index = personal ? m_personal : m_library;
    const std::uint32_t at =
        personal ? m_nPersonalFirst + (static_cast<std::uint32_t>(i) - m_nLibraryCount) : m_nLibraryFirst + static_cast<std::uint32_t>(i);
    const auto r = index.Record(m_nSection, at);
    if (!r) return std::nullopt;
    const int libraryBooks = m_data.g_nLibraryBooks;
    const int collectionBooks = personal ? m_data.g_nAllBooks - libraryBooks : libraryBooks;
    // A record with a book out of range, a part above 2, or a backwards range is reported each
    // time it is met, and it gives no row.
    if (r->book < 0 || r->book >= collectionBooks || r->part > 2 || r->start < 0 || r->end < r->start) {
        if (m_damaged)
            m_damaged({personal ? m_data.m_personal.appendices.GetFilePath() : m_data.m_library.appendices.GetFilePath(),
                       "an entry of section " + std::to_string(m_nSection) + " names no place of a book"},
                      personal);
        return std::nullopt;
    }
    const int book = r->book + (personal ? libraryBooks : 0);
    if (book != m_nPagesBook) {
        m_pages.ReadBook(book + 1);
        m_strBookLabel = BookLabel(m_data.g_aBookTable[static_cast<std::size_t>(book)], m_words.volume);
        m_nPagesBook = book;
    }
    const PagePlace place = LocatePlace(m_pages, r->part, r->start, r->end);
    const auto key = formatAppendixKey({book + 1, place.positionValue, r->part, r->start, r->end, r->size,
                                        r->dataOffset, r->dataFile});
    // A place the appendix key cannot hold gives no row and no report.
    if (!key) return std::nullopt;
    const std::string name = index.EntryName(m_nSection, r->nameIndex).value_or(std::string());
    char number[8];
    // Prefixes the name with the section modulo 100 as two digits: 7 gives "07" and 123 gives
    // "23".
    std::snprintf(number, sizeof number, "%02d", r->section % 100);
    AppendixEntryRow row;
    row.key = *key;
    row.section = number + name;
    // Part 0 puts the entry's name before the book label; parts 1 and 2 put the commentary or
    // footnotes word after it.
    std::string text = r->part == 0 ? name + " " + m_strBookLabel
                                    : m_strBookLabel + " " + (r->part == 1 ? m_words.commentary : m_words.footnotes);
    text += " " + m_words.page + " " + place.startLabel;
    // A place on a single page shows one page label.
    if (place.startLabel != place.endLabel) text += " - " + place.endLabel;
    row.place = text;
    // Cell calls EntryRow once per column, so caching the last row spares the later columns the
    // work.
    m_nRowCached = i;
    m_rowCache = row;
    return row;
}

std::string AppendixLists::Cell(int i, int c) {
    const auto row = EntryRow(i);
    if (!row) return {};
    // Column 0 is the key, column 1 the section, and any other column the place.
    return c == 0 ? row->key : c == 1 ? row->section : row->place;
}

bool AppendixLists::FindAppendicesAt(int book, int position) {
    const int libraryBooks = m_data.g_nLibraryBooks;
    const bool personal = book >= libraryBooks;
    std::vector<MolhaqArray> found;
    std::uint32_t zero = 0;
    // A negative book, or a personal book with no personal file, finds nothing.
    if (book >= 0 && (!personal || m_bPersonal))
        found = FindEntriesAt(personal ? m_personal : m_library, SectionNames(personal),
                              personal ? book - libraryBooks : book, position, zero);
    m_nSectionZeroCount = zero;
    // Returns true only when the entries differ from the last ones found; m_nSectionZeroCount is
    // updated either way.
    if (SameEntries(found, m_found)) return false;
    m_found = std::move(found);
    return true;
}

bool AppendixLists::ReadEntryBytes(const AppendixKey& key, std::uint16_t section,
                                   const std::function<bool(const char*, std::size_t)>& sink) {
    // key.book is 1-based here, so a book above the library count is personal.
    const bool personal = key.book > m_data.g_nLibraryBooks;
    CollectionData& c = personal ? m_data.m_personal : m_data.m_library;
    const auto file = AttachmentFileIndex(c.header.attachmentHighest, section, static_cast<std::uint16_t>(key.dataFile),
                                          c.attachFiles.size());
    // Fails when AttachmentFileIndex finds no data file, or the file it names is missing or
    // closed.
    if (!file || !c.attachFiles[*file] || !c.attachFiles[*file]->IsOpen()) return false;
    CFileA& data = *c.attachFiles[*file];
    const std::uint64_t length = data.GetLength();
    // Two checks keep offset plus size from overflowing: the size must fit in what lies after the
    // offset.
    if (key.dataOffset > length || key.size > length - key.dataOffset) return false;
    // Streamed: the size comes from the data, so no buffer of that size is made.
    std::vector<char> block(std::min<std::size_t>(key.size, 1 << 16));
    for (std::uint64_t done = 0; done < key.size;) {
        const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(block.size(), key.size - done));
        if (data.ReadAt(key.dataOffset + done, block.data(), n) != n) return false;
        // A sink that returns false stops the read and fails it.
        if (!sink(block.data(), n)) return false;
        done += n;
    }
    return true;
}

bool AppendixLists::ReadAttachment(int book, const MolhaqArray& entry, std::string& bytes, std::string& error) {
    bytes.clear();
    // The limit is checked before reserve, so reserve never asks for more than kAttachmentLimit.
    if (entry.size > kAttachmentLimit) {
        error = "the attachment is too large to be shown";
        return false;
    }
    AppendixKey key;
    // ReadEntryBytes takes the book 1-based.
    key.book = book + 1;
    key.size = entry.size;
    key.dataOffset = entry.dataOffset;
    key.dataFile = entry.dataFile;
    bytes.reserve(entry.size);
    if (!ReadEntryBytes(key, entry.section, [&](const char* b, std::size_t n) {
            bytes.append(b, n);
            return true;
        })) {
        // Bytes already appended are dropped, so a failure leaves bytes empty.
        bytes.clear();
        error = "the attachment's bytes lie outside its data file";
        return false;
    }
    return true;
}

}  // namespace vlm::nav
