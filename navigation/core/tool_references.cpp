/*
 * Turns a tool item's references into list rows and fetches the text a reference points at.
 * ReferenceRows reloads a book's page tables only when the book changes between adjacent
 * references. It derives page labels and a position for each reference, then builds its card key
 * and place text from UI strings. ReferenceText keeps the last part it expanded, so repeated reads
 * from the same book and part skip the expansion.
 */
#include "navigation/core/tool_references.h"

#include "app/core/library_data.h"
#include "app/core/page_index.h"
#include "notes/core/card_key.h"

#include <optional>

namespace vlm::nav {

std::string ReferenceBookLabel(const LibraryData& data, int book, const UiText& ui) {
    // A book outside the table gets an empty label.
    if (book < 0 || book >= static_cast<int>(data.g_aBookTable.size())) return {};
    const BookTable& t = data.g_aBookTable[static_cast<std::size_t>(book)];
    // A field 3 that is empty or "0" means the work has no volume number.
    if (t[3].empty() || t[3] == "0") return " " + t[1] + " - " + t[2] + " -";
    return " " + t[1] + " - " + t[2] + " - " + ui(410) + " " + t[3];
}

namespace {

// The page of an entry of a position table, or nothing.
std::optional<int> entryPage(const CPageA& pages, int part, int position) {
    const auto& table = part == 1 ? pages.m_aCommentaries : pages.m_aFootnotes;
    if (table.empty()) return std::nullopt;
    const int e = part == 1 ? pages.FindEntryB(position) : pages.FindEntryA(position);
    // An entry index outside the table, or a page beyond the page table, gives nothing.
    if (e < 0 || e >= static_cast<int>(table.size())) return std::nullopt;
    const int page = table[static_cast<std::size_t>(e)].page;
    if (page >= static_cast<int>(pages.m_aPages.size())) return std::nullopt;
    return page;
}

std::string labelOfPage(const CPageA& pages, int page) {
    if (page < 0 || page >= static_cast<int>(pages.m_aLabels.size())) return {};
    return pages.m_aLabels[static_cast<std::size_t>(page)];
}

}  // namespace

std::vector<ReferenceRow> ReferenceRows(LibraryData& data, CShare* share, const std::vector<ToolRefRec>& refs,
                                        int bookFilter, const UiText& ui) {
    std::vector<ReferenceRow> rows;
    CPageA pages(data, share);
    std::string bookLabel;
    int previousBook = -1;
    bool loaded = false;
    for (const ToolRefRec& r : refs) {
        // Tables reload only when the book changes, so a book that returns after another one is
        // loaded again.
        if (r.book != previousBook) {
            previousBook = r.book;
            // previousBook is set before the filter. The following references of a filtered-out
            // book then take the else branch and are skipped without a reload.
            if (bookFilter >= 0 && r.book != bookFilter) continue;
            bookLabel = ReferenceBookLabel(data, r.book, ui);
            // ReadBook takes the 1-based book. When it does not return 1, or the book is out of
            // range, the labels stay empty and the position is the reference's start.
            loaded = r.book >= 0 && r.book < static_cast<int>(data.g_aBookTable.size()) && pages.ReadBook(r.book + 1) == 1;
        } else if (bookFilter >= 0 && r.book != bookFilter) {
            continue;
        }
        int positionValue = r.start;
        std::string first, last;
        if (loaded && r.part == 0) {
            pages.GetPageLabel(first, r.start, 0);
            pages.GetPageLabel(last, r.end, 0);
        } else if (loaded && (r.part == 1 || r.part == 2)) {
            const auto a = entryPage(pages, r.part, r.start), b = entryPage(pages, r.part, r.end);
            if (a) {
                // For commentary and footnotes, the key's position is the first main-text
                // character of the start entry's page.
                positionValue = static_cast<int>(pages.m_aPages[static_cast<std::size_t>(*a)].firstChar);
                first = labelOfPage(pages, *a);
            }
            // When the end has no page, its label repeats the start's, so no range is shown.
            last = b ? labelOfPage(pages, *b) : first;
        }
        // The card key takes the 1-based book, while the references carry it 0-based.
        const auto key = notes::formatCardKey({r.book + 1, positionValue, r.part, r.start, r.end});
        if (!key) continue;
        std::string place = bookLabel + " ";
        if (r.part == 1) place += ui(178) + " ";
        else if (r.part == 2) place += ui(92) + " ";
        place += ui(413) + " " + first;
        if (last != first) place += " - " + last;
        rows.push_back({*key, place});
    }
    return rows;
}

ReferenceText::Result ReferenceText::Text(LibraryData& data, int book, int part, int start, int end, std::string& out) {
    out.clear();
    if (book < 1 || part < 0 || part > 2) return Result::BadRange;
    const auto length = static_cast<long long>(data.PartLength(book, part));
    if (length <= 0) return Result::EmptyPart;
    // The end is clamped before the range check, so an end past the part still yields text. E.g. a
    // part of length 100 with start 90 and end 120 gives 10 characters.
    if (end > length) end = static_cast<int>(length);
    if (start < 0 || end <= start) return Result::BadRange;
    // Another book or another part of the same book: expand again.
    if (book != m_nShownBook || part != m_nShownPart) {
        // The shown book and part are cleared first, so a failed read cannot leave a stale match
        // for the next call.
        m_nShownBook = m_nShownPart = -1;
        if (!data.ReadPartText(book, part, m_text)) return Result::Damaged;
        ++m_nExpansions;
        m_nShownBook = book;
        m_nShownPart = part;
    }
    // An expanded text shorter than the length PartLength reported is refused, not read past.
    if (static_cast<std::size_t>(end) > m_text.size()) return Result::BadRange;
    out.assign(m_text, static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    return Result::Ok;
}

}  // namespace vlm::nav
