/*
 * Builds the text views of a book's catalogue record and reads the page labels that contents
 * entries point to. tableOf turns a 1-based book number into its catalogue record, and
 * groupNameOf, bookDescription and bookFields lay that record's fields out with UI strings.
 * readContentItem finds a label's byte range in the book-information file from consecutive page
 * records. For the last page of a table, lastPageLabelEnd supplies the end: it takes the first
 * label of the next book in the same collection (via firstLabelOf), or else a table offset from
 * the collection's first record.
 */
#include "app/core/book_description.h"

#include "app/core/library_data.h"
#include "app/core/path_in_text.h"
#include "platform/le_bytes.h"

#include <cstdlib>

namespace vlm {
namespace {

const char* const kSeparator = " : ";
const char* const kLineEnd = "\r\n";

// Book numbers are 1-based, so book 1 is element 0; any number outside 1..size gives null, and
// callers treat that as a missing record.
const BookTable* tableOf(const LibraryData& data, int book) {
    if (book < 1 || book > static_cast<int>(data.g_aBookTable.size())) return nullptr;
    return &data.g_aBookTable[static_cast<std::size_t>(book) - 1];
}

// Reads the first 4 bytes of the book's page table of the given format, which are the label offset
// of its first page record. ok combines the range read with the reader's state, and the label is 0
// whenever ok is false.
std::uint32_t firstLabelOf(LibraryData& data, int book, int format, bool& ok) {
    const _BooksInf* r = data.BooksInfOf(book);
    std::string bytes;
    const std::uint64_t at = format == 1 ? r->pageTable1 : r->pageTable2;
    ok = data.ReadRange(data.CollectionOf(book).booksInf, at, at + 4, bytes, data.IsPersonalBook(book));
    LeReader in(bytes);
    const std::uint32_t label = in.u32();
    ok = ok && in.ok();
    return ok ? label : 0;
}

}  // namespace

std::string groupNameOf(const LibraryData& data, const BookTable& t) {
    const std::string& field = t[5];
    // A non-numeric field parses to 0 and is rejected by the range check below. For example, "3"
    // names g_aGroupNames[2].
    if (field.empty() || field == "0" || field == "1000") return {};
    const long n = std::strtol(field.c_str(), nullptr, 10);
    if (n < 1 || n > static_cast<long>(data.g_aGroupNames.size())) return {};
    return data.g_aGroupNames[static_cast<std::size_t>(n) - 1];
}

std::string bookDescription(const LibraryData& data, int book, const UiStringLookup& ui, bool collectionPresent) {
    const BookTable* t = tableOf(data, book);
    if (!t) return {};
    const auto line = [&](int label, const std::string& value) { return ui(label) + kSeparator + value + kLineEnd; };
    std::string text = line(582, std::to_string(book)) + line(127, (*t)[1]) + line(126, (*t)[2]) +
                       line(125, (*t)[3]) + line(124, (*t)[4]);
    // Only "0" and "1000" drop the group line; an empty field still gets a line, with an empty
    // name.
    if ((*t)[5] != "0" && (*t)[5] != "1000") text += line(123, groupNameOf(data, *t));
    // Field 6 equal to "0" shows UI string 494, and any other value shows 493.
    text += line(599, ui((*t)[6] == "0" ? 494 : 493));
    // Labels 436 to 442 pair with fields 7 to 13 in order.
    for (int k = 0; k <= 6; ++k) text += line(436 + k, (*t)[static_cast<std::size_t>(7 + k)]);
    // A personal book's own lines: its text file, the language of its text
    // (field 22) and its source (field 17) each beside its own label, and the
    // file it was made from, which reads left to right as a path.
    if (collectionPresent && data.IsPersonalBook(book))
        text += line(588, (*t)[14]) + line(597, (*t)[22]) + line(747, (*t)[23]) + line(600, (*t)[17]) +
                line(485, (*t)[18].empty() ? std::string() : FramedPath((*t)[18]));
    return text;
}

std::string bookFields(const LibraryData& data, int book, const UiStringLookup& ui) {
    const BookTable* t = tableOf(data, book);
    std::string text;
    for (int i = 1; i <= 13; ++i) {
        if (t) {
            // Field 5 shows as its group name, and field 6 shows label 599 only when it is exactly
            // "1". A book without a record still yields 13 separators, "|||||||||||||\r\n".
            if (i == 5) text += groupNameOf(data, *t);
            else if (i == 6) text += (*t)[6] == "1" ? ui(599) : std::string();
            else text += (*t)[static_cast<std::size_t>(i)];
        }
        text += "|";
    }
    return text + kLineEnd;
}

std::uint64_t lastPageLabelEnd(LibraryData& data, int book, int format, bool& ok) {
    ok = false;
    const _BooksInf* r = data.BooksInfOf(book);
    if (!r) return 0;
    const bool personal = data.IsPersonalBook(book);
    // The search stays inside the book's own collection, because personal books are numbered after
    // the library books.
    const int last = personal ? data.g_nAllBooks : data.g_nLibraryBooks;
    for (int next = book + 1; next <= last; ++next) {
        const _BooksInf* n = data.BooksInfOf(next);
        // A missing record stops the search, so the end falls back to the region end below.
        if (!n) break;
        // Books with no pages of this format have no labels to end at, so they are skipped.
        if ((format == 1 ? n->pageCount1 : n->pageCount2) == 0) continue;
        return firstLabelOf(data, next, format, ok);
    }
    // The region end is read from the first record of the same collection: book 1, or the first
    // personal book.
    const _BooksInf* first = data.BooksInfOf(personal ? data.g_nLibraryBooks + 1 : 1);
    ok = true;
    return format == 1 ? first->pageTable2 : first->footnoteTable;
}

bool readContentItem(LibraryData& data, int book, std::uint16_t pageValue, const UiStringLookup& ui,
                     std::string& text) {
    text.clear();
    const _BooksInf* r = data.BooksInfOf(book);
    // A book without a record, or with neither page table, gives empty text and counts as success.
    if (!r) return true;
    // A book whose pages are lettered keeps them in the second page table,
    // as the book text's page index reads them.
    const int format = r->pageCount1 != 0 ? 1 : r->pageCount2 != 0 ? 2 : 0;
    if (format == 0) return true;
    const PageValue v = decodePageValue(pageValue);
    const bool personal = data.IsPersonalBook(book);
    CFileA& file = data.CollectionOf(book).booksInf;
    // A page beyond the table is the last page's label.
    const int n = format == 1 ? r->pageCount1 : r->pageCount2;
    // For example, with 10 pages a page value of 15 reads page 9.
    const int p = v.page < n ? v.page : n - 1;
    std::string records;
    const std::uint64_t table = format == 1 ? r->pageTable1 : r->pageTable2;
    const std::uint64_t at = table + kPageRecordSize * static_cast<std::uint64_t>(p);
    const bool hasNext = p < n - 1;
    // Reading two records when a next one exists lets the next record's label offset serve as this
    // label's end; the last page reads one record and asks lastPageLabelEnd instead.
    if (!data.ReadRange(file, at, at + kPageRecordSize * (hasNext ? 2 : 1), records, personal)) return false;
    const std::uint64_t start = parsePageRecord(records).labelOffset;
    bool ok = true;
    const std::uint64_t end = hasNext ? parsePageRecord(std::string_view(records).substr(kPageRecordSize)).labelOffset
                                      : lastPageLabelEnd(data, book, format, ok);
    if (!ok) return false;
    // When end is not after start, the label stays empty and nothing is read.
    if (end > start && !data.ReadRange(file, start, end, text, personal)) return false;
    // Kind 2 appends UI string 254 and kind 1 appends 255; kinds 0 and 3 add nothing.
    if (v.kind == 2) text += ui(254);
    else if (v.kind == 1) text += ui(255);
    return true;
}

}  // namespace vlm
