/*
 * Lays out one collection's book-information file in memory: one fixed-size record per book, then
 * a body of catalogue texts, page tables and their labels, footnote and commentary entry tables,
 * and contents tables and their titles. Every offset kept in a record is absolute in the file: the
 * record area's size plus the body's length at that moment. So the sections must be appended in
 * exactly this order. coded must hold the same books, index by index, with a code offset for each
 * page and entry.
 */
#include "tools/builder/books_inf_writer.h"

#include "app/core/books_inf.h"

#include <stdexcept>

namespace vlm::builder {

std::string booksInfBytes(const std::vector<CorpusBook>& books, const CodedCollection& coded) {
    const std::size_t m = books.size();
    std::vector<_BooksInf> records(m);
    std::string body;  // everything after the records
    // Body offsets are shifted past the record area: with two books, the first catalogue text sits
    // at 2 × kBooksInfSize.
    const std::uint64_t base = m * vlm::kBooksInfSize;
    // Every stored offset goes through here, so a table or text that starts past 4 GB stops the
    // build instead of being cut to 32 bits.
    const auto here = [&]() {
        const std::uint64_t at = base + body.size();
        if (at > 0xFFFFFFFFu) throw std::runtime_error("book information larger than 4 GB");
        return static_cast<std::uint32_t>(at);
    };
    const auto count16 = [](std::size_t n, const char* what) {
        if (n > 0xFFFF) throw std::runtime_error(std::string("a book has more than 65535 ") + what);
        return static_cast<std::uint16_t>(n);
    };

    // Fields are stored back to back with no separator, so an empty field shares its offset with
    // the next one.
    for (std::size_t b = 0; b < m; ++b)
        for (std::size_t j = 0; j < 50; ++j) {
            records[b].fieldOffsets[j] = here();
            body += books[b].fields[j];
        }

    // Page tables and labels of one format: tables of every book, then labels.
    // A format-1 book's beliefs sources take the format-2 slots, tables and
    // texts laid out as the format-2 pages are, so the first record's
    // footnote-table offset is where the collection's source texts end.
    for (const int format : {1, 2}) {
        const std::uint32_t tablesAt = here();
        // Labels come after all of this format's tables. With a format-1 book of 3 pages and a
        // format-2 book of 2 pages, the format-1 pass gives labelsAt = body size + 3 page records.
        std::size_t labelsAt = body.size();
        for (const auto& book : books) {
            if (book.pageFormat == format) labelsAt += book.pages.size() * vlm::kPageRecordSize;
            else if (format == 2 && book.pageFormat == 1) labelsAt += book.sources.size() * vlm::kPageRecordSize;
        }
        std::string tables, labels;
        for (std::size_t b = 0; b < m; ++b) {
            (format == 1 ? records[b].pageTable1 : records[b].pageTable2) = tablesAt + static_cast<std::uint32_t>(tables.size());
            if (format == 2 && books[b].pageFormat == 1) {
                records[b].pageCount2 = count16(books[b].sources.size(), "sources");
                for (const auto& source : books[b].sources) {
                    // A source's record holds 0 where a page keeps its code offset, and the
                    // passage's main-text position as its first character.
                    vlm::appendPageRecord(tables, {static_cast<std::uint32_t>(base + labelsAt + labels.size()), 0, source.position});
                    labels += source.text;
                }
                continue;
            }
            if (books[b].pageFormat != format) continue;
            const auto n = count16(books[b].pages.size(), "pages");
            (format == 1 ? records[b].pageCount1 : records[b].pageCount2) = n;
            for (std::size_t p = 0; p < n; ++p) {
                const std::uint64_t labelOffset = base + labelsAt + labels.size();
                vlm::appendPageRecord(tables, {static_cast<std::uint32_t>(labelOffset),
                                               coded.books[b].unitCodeOffsets[kMainText][p], books[b].pages[p].firstChar});
                labels += books[b].pages[p].label;
            }
        }
        body += tables;
        body += labels;
    }

    for (const int part : {kFootnotes, kCommentary}) {
        for (std::size_t b = 0; b < m; ++b) {
            const auto& entries = part == kFootnotes ? books[b].footnotes : books[b].commentaries;
            const auto n = count16(entries.size(), "entries");
            (part == kFootnotes ? records[b].footnoteTable : records[b].commentaryTable) = here();
            (part == kFootnotes ? records[b].footnoteCount : records[b].commentaryCount) = n;
            // Entry records go straight into the body, since no texts follow them.
            for (std::size_t e = 0; e < n; ++e)
                vlm::appendEntryRecord(body, {entries[e].page, entries[e].firstChar,
                                              coded.books[b].unitCodeOffsets[static_cast<std::size_t>(part)][e]});
        }
    }

    // Titles follow every book's contents records, so their start is the body size plus all those
    // records.
    std::size_t titlesAt = body.size();
    for (const auto& book : books) titlesAt += book.contents.size() * vlm::kContentSize;
    std::string titles;
    for (std::size_t b = 0; b < m; ++b) {
        records[b].contentsTable = here();
        records[b].contentsCount = count16(books[b].contents.size(), "contents entries");
        for (const auto& c : books[b].contents) {
            vlm::appendContent(body, {static_cast<std::uint32_t>(base + titlesAt + titles.size()), c.page, c.position});
            titles += c.title;
        }
    }
    body += titles;

    std::string out;
    out.reserve(base + body.size());
    // The records come last, because their offsets were only known once the body was built.
    for (std::size_t b = 0; b < m; ++b) {
        records[b].hasAttachments = books[b].hasAttachments ? 1 : 0;
        records[b].bookSize = coded.books[b].codedSize;
        vlm::appendBooksInf(out, records[b]);
    }
    return out + body;
}

}  // namespace vlm::builder
