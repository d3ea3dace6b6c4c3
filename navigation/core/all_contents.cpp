/*
 * Loads every book's all-contents records into one list and reads item and book texts on demand.
 * loadAllContents groups consecutive books of one collection whose tables lie end to end into a
 * single ReadRange. It splits the bytes into kContentSize records and tags each with its 1-based
 * book. allContentsItemText later bounds an item's text by the next item's title offset.
 */
#include "navigation/core/all_contents.h"

#include "app/core/library_data.h"

#include <algorithm>

namespace vlm::nav {

namespace {

constexpr std::size_t kMaxText = 511;
const std::string kComma = " \xA1 ";  // " ، " in the program's code

}  // namespace

AllContents loadAllContents(LibraryData& data) {
    AllContents out;
    const int books = static_cast<int>(data.g_aBooksInf.size());
    // One read per run of books whose tables follow each other (the usual
    // layout: a collection's items lie in book order), else one per book.
    int b = 1;
    // b walks 1-based book numbers; each pass handles the run b..last and then moves past it.
    while (b <= books) {
        const _BooksInf& first = data.g_aBooksInf[static_cast<std::size_t>(b - 1)];
        const bool personal = data.IsPersonalBook(b);
        // end is where the run's tables stop: a table at offset 1000 with 3 items of 10 bytes ends
        // at 1030.
        std::uint64_t end = first.contentsTable + kContentSize * static_cast<std::uint64_t>(first.contentsCount);
        int last = b;
        // A run never crosses between library and personal books, because each collection is read
        // from its own file.
        while (last < books && data.IsPersonalBook(last + 1) == personal) {
            const _BooksInf& next = data.g_aBooksInf[static_cast<std::size_t>(last)];
            // A book with no items joins the run whatever its table offset; a book whose table
            // starts elsewhere ends the run.
            if (next.contentsCount != 0 && next.contentsTable != end) break;
            end += kContentSize * static_cast<std::uint64_t>(next.contentsCount);
            ++last;
        }
        std::string bytes;
        // An empty run is not read; a failed read skips the whole run, so none of its books adds
        // items.
        if (end > first.contentsTable &&
            !data.ReadRange(data.CollectionOf(b).booksInf, first.contentsTable, end, bytes, personal)) {
            b = last + 1;
            continue;
        }
        std::size_t at = 0;
        // at moves through the read bytes in book order, one record of kContentSize per item.
        for (int book = b; book <= last; ++book) {
            const std::uint16_t count = data.g_aBooksInf[static_cast<std::size_t>(book - 1)].contentsCount;
            for (std::size_t i = 0; i < count; ++i, at += kContentSize) {
                out.m_aItems.push_back(parseContent(std::string_view(bytes).substr(at, kContentSize)));
                out.m_aItemBook.push_back(book);
            }
            (personal ? out.m_nPersonalItems : out.m_nLibraryItems) += count;
        }
        b = last + 1;
    }
    return out;
}

// Returns empty for an index out of range, an empty or backwards span, or a failed read.
std::string allContentsItemText(LibraryData& data, const AllContents& items, int i) {
    if (i < 0 || i >= items.Count()) return {};
    const int book = items.m_aItemBook[static_cast<std::size_t>(i)];
    const bool personal = data.IsPersonalBook(book);
    CFileA& file = data.CollectionOf(book).booksInf;
    const std::uint64_t start = items.m_aItems[static_cast<std::size_t>(i)].titleOffset;
    // The collection's last item runs to the end of its file.
    const bool lastOfCollection = i + 1 >= items.Count() || data.IsPersonalBook(items.m_aItemBook[static_cast<std::size_t>(i) + 1]) != personal;
    const std::uint64_t end = lastOfCollection ? file.GetLength() : items.m_aItems[static_cast<std::size_t>(i) + 1].titleOffset;
    if (end <= start) return {};
    std::string text;
    if (!data.ReadRange(file, start, std::min<std::uint64_t>(end, start + kMaxText), text, personal)) return {};
    return text;
}

// Joins columns 1 and 2 of the book's row with kComma, and adds the volume word and column 3
// unless column 3 is empty or "0".
std::string allContentsBookText(const LibraryData& data, int book, const std::string& volumeWord) {
    if (book < 1 || book > static_cast<int>(data.g_aBookTable.size())) return {};
    const BookTable& t = data.g_aBookTable[static_cast<std::size_t>(book - 1)];
    std::string text = t[1] + kComma + t[2];
    if (!t[3].empty() && t[3] != "0") text += kComma + volumeWord + " " + t[3];
    if (text.size() > kMaxText) text.resize(kMaxText);
    return text;
}

}  // namespace vlm::nav
