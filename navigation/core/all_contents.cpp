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
    for (int b = 1; b <= books; ++b) {
        const _BooksInf& r = data.g_aBooksInf[static_cast<std::size_t>(b - 1)];
        if (r.contentsCount == 0) continue;
        std::string bytes;
        const std::uint64_t at = r.contentsTable;
        if (!data.ReadRange(data.CollectionOf(b).booksInf, at, at + kContentSize * r.contentsCount, bytes,
                            data.IsPersonalBook(b)))
            continue;
        for (std::size_t i = 0; i < r.contentsCount; ++i) {
            out.m_aItems.push_back(parseContent(std::string_view(bytes).substr(i * kContentSize, kContentSize)));
            out.m_aItemBook.push_back(b);
        }
        (data.IsPersonalBook(b) ? out.m_nPersonalItems : out.m_nLibraryItems) += r.contentsCount;
    }
    return out;
}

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

std::string allContentsBookText(const LibraryData& data, int book, const std::string& volumeWord) {
    if (book < 1 || book > static_cast<int>(data.g_aBookTable.size())) return {};
    const BookTable& t = data.g_aBookTable[static_cast<std::size_t>(book - 1)];
    std::string text = t[1] + kComma + t[2];
    if (!t[3].empty() && t[3] != "0") text += kComma + volumeWord + " " + t[3];
    if (text.size() > kMaxText) text.resize(kMaxText);
    return text;
}

}  // namespace vlm::nav
