/*
 * Reads a book's contents table from its collection's book-information file and turns it into
 * records with their titles. readContents reads the book's records, then looks at later books of
 * the same collection for the first one with contents, since that book's first title offset is
 * where this book's last title ends. It then reads the title bytes and hands them to
 * contentsFromBytes, which cuts and checks them. Out-of-order or out-of-range offsets are reported
 * through NoteDamaged, and the call fails.
 */
#include "reader/core/contents_table.h"

#include "app/core/library_data.h"

namespace vlm::reader {

namespace {

// Each CR LF pair becomes one blank, so "A\r\nB" gives "A B". A CR or LF standing alone is kept as
// it is.
std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::optional<std::vector<ContentItem>> contentsFromBytes(std::string_view records, int count,
                                                          std::string_view titles, std::uint64_t titlesStart,
                                                          std::uint64_t lastTitleEnd) {
    // A negative count, or fewer record bytes than count records need, gives nothing. The size
    // product is taken in std::size_t.
    if (count < 0 || records.size() < static_cast<std::size_t>(count) * kContentSize) return std::nullopt;
    std::vector<ContentItem> items(static_cast<std::size_t>(count));
    // Record i is parsed from the tail of the bytes that starts at its own offset.
    for (std::size_t i = 0; i < items.size(); ++i) items[i].record = parseContent(records.substr(i * kContentSize));
    const std::uint64_t titlesEnd = titlesStart + titles.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::uint64_t begin = items[i].record.titleOffset;
        // Title offsets are file offsets, so title i ends where title i + 1 begins. The last title
        // ends at lastTitleEnd.
        const std::uint64_t end = i + 1 < items.size() ? items[i + 1].record.titleOffset : lastTitleEnd;
        // With titlesStart 1000, 50 title bytes and offsets 1000 and 1020, the cuts are bytes 0-20
        // and 20-50 of titles. A second offset of 990 would make end < begin and give nothing.
        if (begin < titlesStart || end < begin || end > titlesEnd) return std::nullopt;
        items[i].title = oneLine(titles.substr(static_cast<std::size_t>(begin - titlesStart),
                                               static_cast<std::size_t>(end - begin)));
    }
    return items;
}

bool readContents(LibraryData& data, int book, std::vector<ContentItem>& items) {
    items.clear();
    const _BooksInf* r = data.BooksInfOf(book);
    // A missing record and a book without contents both give an empty list and success.
    if (!r || r->contentsCount == 0) return true;
    const bool personal = data.IsPersonalBook(book);
    CFileA& file = data.CollectionOf(book).booksInf;
    const int n = r->contentsCount;
    std::string records;
    if (!data.ReadRange(file, r->contentsTable, r->contentsTable + kContentSize * static_cast<std::uint64_t>(n),
                        records, personal))
        return false;

    // The last title ends where the next book of the same collection with contents begins its titles.
    std::uint64_t lastEnd = file.GetLength();
    // The scan ends at a different last book number for a personal book than for a library book.
    const int lastBook = personal ? data.g_nAllBooks : data.g_nLibraryBooks;
    for (int b = book + 1; b <= lastBook; ++b) {
        const _BooksInf* next = data.BooksInfOf(b);
        if (!next || next->contentsCount == 0) continue;
        std::string first;
        if (!data.ReadRange(file, next->contentsTable, next->contentsTable + kContentSize, first, personal))
            return false;
        // Only the first record of the next book is read, because its title offset is all that is
        // needed.
        lastEnd = parseContent(first).titleOffset;
        break;
    }

    // n > 0 here, so records holds at least the first record, and its title is where the titles
    // begin.
    const std::uint64_t begin = parseContent(records).titleOffset;
    std::string titles;
    if (begin > lastEnd || !data.ReadRange(file, begin, lastEnd, titles, personal)) {
        // Only offsets that run backwards are noted as damage here. A failed read just returns
        // false.
        if (begin > lastEnd) data.NoteDamaged(file.GetFilePath(), personal);
        return false;
    }
    auto read = contentsFromBytes(records, n, titles, begin, lastEnd);
    if (!read) {
        data.NoteDamaged(file.GetFilePath(), personal);
        return false;
    }
    items = std::move(*read);
    return true;
}

}  // namespace vlm::reader
