/*
 * Holds the page index of one book: its page table with page labels, and its footnote and
 * commentary entry tables, read from the book-information file of the book's collection through
 * the library data. ReadBookPart resets everything, loads part lengths and sizes, and for part 0
 * also the three tables; a failed read leaves an empty index and returns 0. Every lookup works on
 * what the last ReadBookPart loaded; all the tables are searched by binary search, so their
 * positions are taken as ascending.
 */
#include "app/core/page_index.h"

#include "app/core/book_description.h"
#include "app/core/library_data.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"

#include <algorithm>
#include <new>

namespace {

// The widest label span read in one piece; a wider span is read label by label.
constexpr std::uint64_t kMaxLabelSpan = 64u << 20;

}  // namespace

void CPageA::InternalError(const char* line) const {
    if (m_pShare) m_pShare->InternalErrorMess(" page ", line);
}

void CPageA::Reset() {
    // Zeroes all counts and clears all tables, so a failed read or a rejected part leaves an empty
    // index.
    m_nPart0Length = m_nPart2Length = m_nPart1Length = 0;
    m_nPart0Size = m_nPart2Size = m_nPart1Size = 0;
    m_nPages = m_nFootnotes = m_nCommentaries = 0;
    m_aPages.clear();
    m_aFootnotes.clear();
    m_aCommentaries.clear();
    m_aLabels.clear();
    m_aLineCounters.clear();
}

void CPageA::LoadSizes(int book, int part) {
    const auto size = [&](int p) {
        // A part with no record index counts as size 0.
        const int r = m_data.RecordIndex(book, p);
        return r < 0 ? 0 : static_cast<int>(m_data.g_aAllBookInf2[static_cast<std::size_t>(r)]);
    };
    const auto length = [&](int p) { return static_cast<int>(m_data.PartLength(book, p)); };
    // Part 0 loads parts 0, 2 and 1; part 2 loads parts 2 and 1; part 1 loads part 1 only.
    if (part == 0) {
        m_nPart0Length = length(0);
        m_nPart0Size = size(0);
    }
    if (part == 0 || part == 2) {
        m_nPart2Length = length(2);
        m_nPart2Size = size(2);
    }
    m_nPart1Length = length(1);
    m_nPart1Size = size(1);
}

bool CPageA::LoadEntries(int book, std::uint32_t offset, std::uint16_t count, std::vector<vlm::EntryRecord>& into) {
    // Nothing is read for no entries; the table stays as Reset left it.
    if (count == 0) return true;
    std::string bytes;
    CFileA& file = m_data.CollectionOf(book).booksInf;
    if (!m_data.ReadRange(file, offset, offset + vlm::kEntryRecordSize * static_cast<std::uint64_t>(count), bytes,
                          m_data.IsPersonalBook(book)))
        return false;
    into.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        into[i] = vlm::parseEntryRecord(std::string_view(bytes).substr(i * vlm::kEntryRecordSize));
    return true;
}

bool CPageA::LoadPages(int book) {
    const _BooksInf* r = m_data.BooksInfOf(book);
    // The first page table is used when it has pages, otherwise the second; a book with neither
    // has no pages, which is not a failure.
    const int format = r->pageCount1 != 0 ? 1 : r->pageCount2 != 0 ? 2 : 0;
    if (format == 0) return true;
    const std::uint16_t n = format == 1 ? r->pageCount1 : r->pageCount2;
    const std::uint32_t at = format == 1 ? r->pageTable1 : r->pageTable2;
    const bool personal = m_data.IsPersonalBook(book);
    CFileA& file = m_data.CollectionOf(book).booksInf;
    std::string bytes;
    if (!m_data.ReadRange(file, at, at + vlm::kPageRecordSize * static_cast<std::uint64_t>(n), bytes, personal))
        return false;
    m_aPages.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        m_aPages[i] = vlm::parsePageRecord(std::string_view(bytes).substr(i * vlm::kPageRecordSize));
    bool ok = true;
    // The last label has no following record, so its end comes from lastPageLabelEnd.
    const std::uint64_t lastEnd = vlm::lastPageLabelEnd(m_data, book, format, ok);
    if (!ok) return false;

    // Labels run from one record's label offset to the next; they normally lie
    // together and are read in one piece.
    m_aLabels.assign(n, std::string());
    m_aLineCounters.assign(n, 0);
    const auto endOf = [&](std::size_t i) -> std::uint64_t {
        return i + 1 < n ? m_aPages[i + 1].labelOffset : lastEnd;
    };
    // The labels are read as one span only when every label end is at or after its start and the
    // whole span is at most kMaxLabelSpan. Label offsets 100, 104 and 110 with lastEnd 115 read
    // bytes 100-115 once, and label 1 is span bytes 4-9.
    bool together = endOf(n - 1) >= m_aPages[0].labelOffset && endOf(n - 1) - m_aPages[0].labelOffset <= kMaxLabelSpan;
    for (std::size_t i = 0; together && i < n; ++i) together = endOf(i) >= m_aPages[i].labelOffset;
    if (together) {
        std::string span;
        if (!m_data.ReadRange(file, m_aPages[0].labelOffset, endOf(n - 1), span, personal)) return false;
        for (std::size_t i = 0; i < n; ++i)
            m_aLabels[i].assign(span, m_aPages[i].labelOffset - m_aPages[0].labelOffset,
                                static_cast<std::size_t>(endOf(i) - m_aPages[i].labelOffset));
    } else {
        // Read alone, each label that has a positive length; any other label stays empty.
        for (std::size_t i = 0; i < n; ++i)
            if (endOf(i) > m_aPages[i].labelOffset &&
                !m_data.ReadRange(file, m_aPages[i].labelOffset, endOf(i), m_aLabels[i], personal))
                return false;
    }
    // The page count is set only after every label has been read.
    m_nPages = n;
    return true;
}

int CPageA::ReadBook(int book) { return ReadBookPart(book, 0); }

int CPageA::ReadBookPart(int book, int part) {
    Reset();
    // A part outside 0-2, or a book without a record, returns 1 with nothing loaded.
    if (part < 0 || part > 2) return 1;
    const _BooksInf* r = m_data.BooksInfOf(book);
    if (!r) return 1;
    try {
        LoadSizes(book, part);
        m_nCommentaries = r->commentaryCount;
        // Parts 1 and 2 keep only the sizes and counts; their tables are not read.
        if (part == 1) return 1;
        m_nFootnotes = r->footnoteCount;
        if (part == 2) return 1;
        // && stops at the first failed read, and any failure empties the whole index.
        const bool ok = LoadPages(book) && LoadEntries(book, r->footnoteTable, r->footnoteCount, m_aFootnotes) &&
                        LoadEntries(book, r->commentaryTable, r->commentaryCount, m_aCommentaries);
        if (!ok) {
            Reset();
            return 0;
        }
    } catch (const std::bad_alloc&) {
        Reset();
        if (m_pShare) m_pShare->ErrorMess({});
        return 0;
    }
    return 1;
}

int CPageA::PageEnd(int page) const {
    // The next page's first character, or the length of part 0 for the last page.
    return page + 1 < static_cast<int>(m_aPages.size()) ? static_cast<int>(m_aPages[static_cast<std::size_t>(page) + 1].firstChar)
                                                        : m_nPart0Length;
}

int CPageA::FindPage(int p) const {
    const int n = static_cast<int>(m_aPages.size());
    if (n == 0) return 0;
    int lo = 0, hi = n - 1, mid = 0;
    while (hi >= lo) {
        mid = lo + (hi - lo) / 2;
        const int first = static_cast<int>(m_aPages[static_cast<std::size_t>(mid)].firstChar);
        // Page mid holds p when p is in [first, end).
        if (first <= p && p < PageEnd(mid)) return mid;
        if (first < p) lo = mid + 1;
        else hi = mid - 1;
    }
    // p falls on empty pages: the last of them that starts at p.
    int found = -1;
    // Empty pages make the search miss. With pages starting at 0, 50, 50 and 80, p = 50 fails at
    // page 1, whose range [50, 50) is empty, and then at page 0. The scan from page 0 then finds
    // pages 1 and 2 and returns page 2, the one holding the text.
    for (int i = mid; i < n && static_cast<int>(m_aPages[static_cast<std::size_t>(i)].firstChar) <= p; ++i)
        if (static_cast<int>(m_aPages[static_cast<std::size_t>(i)].firstChar) == p) found = i;
    if (found >= 0) return found;
    // No page starts at p: reported, and page 0 is returned.
    InternalError(" (459) ");
    return 0;
}

int CPageA::GetPageLabel(std::string& text, int p, int prefix) const {
    text.clear();
    // A nonzero prefix puts the "Page" UI string and a colon before the label.
    if (prefix)
        if (m_pShare) text = m_pShare->UiString(vlm::ui_string::kPage) + ":";
    if (m_aPages.empty()) return 0;
    // The page holding p is the last one starting at or before it: of empty
    // pages that start where the next page does, the page with the text, the
    // one the caret stands on and the status bar names (FindPage).
    const auto after = std::upper_bound(m_aPages.begin(), m_aPages.end(), p,
                                        [](int position, const vlm::PageRecord& r) { return position < static_cast<int>(r.firstChar); });
    // p must be at or past the first page and before the end of part 0. The end itself counts only
    // when it falls on the last page.
    const bool inside = after != m_aPages.begin() && (p < m_nPart0Length || (p == m_nPart0Length && after == m_aPages.end()));
    if (!inside) {
        InternalError(" (418) ");
        return 0;
    }
    const auto page = static_cast<std::size_t>(after - m_aPages.begin()) - 1;
    text += m_aLabels[page];
    // Returns 1 when p is the first character of the page, otherwise 0; with the pages above, p =
    // 50 gives page 2's label and 1.
    return static_cast<int>(m_aPages[page].firstChar) == p ? 1 : 0;
}

// Entry mid covers [firstChar, next firstChar). The last entry reaches partLength itself, as its
// end is partLength + 1. long long keeps the sum from overflowing; a miss is reported and gives 0.
int CPageA::FindEntry(const std::vector<vlm::EntryRecord>& t, int partLength, int p, const char* line) const {
    const int n = static_cast<int>(t.size());
    int lo = 0, hi = n - 1;
    while (hi >= lo) {
        const int mid = lo + (hi - lo) / 2;
        const long long first = t[static_cast<std::size_t>(mid)].firstChar;
        const long long next = mid + 1 < n ? static_cast<long long>(t[static_cast<std::size_t>(mid) + 1].firstChar)
                                           : static_cast<long long>(partLength) + 1;
        if (first <= p && p < next) return mid;
        if (first < p) lo = mid + 1;
        else hi = mid - 1;
    }
    InternalError(line);
    return 0;
}

// Returns 1 only when some entry starts exactly at p.
int CPageA::IsEntryStart(const std::vector<vlm::EntryRecord>& t, int p) {
    int lo = 0, hi = static_cast<int>(t.size()) - 1;
    while (hi >= lo) {
        const int mid = lo + (hi - lo) / 2;
        const long long first = t[static_cast<std::size_t>(mid)].firstChar;
        if (first == p) return 1;
        if (first < p) lo = mid + 1;
        else hi = mid - 1;
    }
    return 0;
}

// After a binary search on the page number, it steps back to the first entry of that page's run;
// -1 when no entry has that page.
int CPageA::FindPageRun(const std::vector<vlm::EntryRecord>& t, int page) {
    int lo = 0, hi = static_cast<int>(t.size()) - 1;
    while (hi >= lo) {
        const int mid = lo + (hi - lo) / 2;
        const int g = t[static_cast<std::size_t>(mid)].page;
        if (g == page) {
            int first = mid;
            while (first > 0 && t[static_cast<std::size_t>(first) - 1].page == page) --first;
            return first;
        }
        if (g < page) lo = mid + 1;
        else hi = mid - 1;
    }
    return -1;
}

int CPageA::LookupKey(const std::vector<vlm::EntryRecord>& t, int page) {
    const int first = FindPageRun(t, page);
    return first < 0 ? -1 : static_cast<int>(t[static_cast<std::size_t>(first)].firstChar);
}

// Sets g_nEntrySpan from the first entry of the page's run to the next entry's start, or to
// partLength after the last entry; a page without entries leaves it 0. The value is that entry's
// codesOffset, or -2 without entries. When it equals lastValue, 0 is returned and start is left
// alone. Otherwise lastValue takes it, start is set only when the page has entries, and 1 is
// returned.
int CPageA::EntryAt(const std::vector<vlm::EntryRecord>& t, int partLength, int page, int& lastValue, int& start) {
    m_data.g_nEntrySpan = 0;
    int value = -2;
    const int first = FindPageRun(t, page);
    if (first >= 0) {
        std::size_t last = static_cast<std::size_t>(first);
        while (last + 1 < t.size() && t[last + 1].page == page) ++last;
        value = static_cast<int>(t[static_cast<std::size_t>(first)].codesOffset);
        const long long end = last + 1 < t.size() ? static_cast<long long>(t[last + 1].firstChar) : partLength;
        m_data.g_nEntrySpan = static_cast<int>(end - static_cast<long long>(t[static_cast<std::size_t>(first)].firstChar));
        if (lastValue == value) return 0;
        start = static_cast<int>(t[static_cast<std::size_t>(first)].firstChar);
    } else if (lastValue == value) {
        return 0;
    }
    lastValue = value;
    return 1;
}
