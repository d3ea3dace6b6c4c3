#pragma once
// CPageA: the page index of one book: the pages of the main text with their
// labels, and the footnote (A) and commentary (B) entries, each belonging to a
// page of the main text. Positions are character indexes into a part's
// decoded text (part 0 main text, 1 commentary, 2 footnotes).
#include "app/core/books_inf.h"

#include <cstdint>
#include <string>
#include <vector>

class CShare;
namespace vlm { class LibraryData; }

class CPageA {
public:
    // share gives the messages and the page-label prefix; null: neither.
    explicit CPageA(vlm::LibraryData& data, CShare* share = nullptr) : m_data(data), m_pShare(share) {}
    virtual ~CPageA() = default;

    // Every load starts from an empty object, so a book never shows another
    // book's tables. 1, or 0 when memory ran out (message 14) or the book's
    // tables lie outside the book-information file (the file is reported).
    int ReadBook(int book);
    // The loader of the book views: part 0 loads what ReadBook loads, part 2
    // the counts, lengths and sizes of parts 2 and 1, part 1 those of part 1.
    int ReadBookPart(int book, int part);

    int FindPage(int position) const;
    int GetPageLabel(std::string& text, int position, int prefix) const;
    int FindEntryA(int position) const { return FindEntry(m_aFootnotes, m_nPart2Length, position, " (505) "); }
    int FindEntryB(int position) const { return FindEntry(m_aCommentaries, m_nPart1Length, position, " (532) "); }
    int IsEntryStartA(int position) const { return IsEntryStart(m_aFootnotes, position); }
    int IsEntryStartB(int position) const { return IsEntryStart(m_aCommentaries, position); }
    int LookupKeyA(int page) const { return LookupKey(m_aFootnotes, page); }
    int LookupKeyB(int page) const { return LookupKey(m_aCommentaries, page); }
    int EntryAtA(int page, int& lastValue, int& start) { return EntryAt(m_aFootnotes, m_nPart2Length, page, lastValue, start); }
    int EntryAtB(int page, int& lastValue, int& start) { return EntryAt(m_aCommentaries, m_nPart1Length, page, lastValue, start); }

    int m_nPart0Length = 0, m_nPart2Length = 0, m_nPart1Length = 0;
    int m_nPart0Size = 0, m_nPart2Size = 0, m_nPart1Size = 0;
    std::uint16_t m_nPages = 0, m_nFootnotes = 0, m_nCommentaries = 0;
    std::vector<vlm::PageRecord> m_aPages;
    std::vector<vlm::EntryRecord> m_aFootnotes;     // table A
    std::vector<vlm::EntryRecord> m_aCommentaries;  // table B
    std::vector<std::string> m_aLabels;
    std::vector<std::uint16_t> m_aLineCounters;

private:
    void Reset();
    void LoadSizes(int book, int part);
    bool LoadPages(int book);
    bool LoadEntries(int book, std::uint32_t offset, std::uint16_t count, std::vector<vlm::EntryRecord>& into);
    int PageEnd(int page) const;
    int FindEntry(const std::vector<vlm::EntryRecord>& t, int partLength, int position, const char* line) const;
    static int IsEntryStart(const std::vector<vlm::EntryRecord>& t, int position);
    static int FindPageRun(const std::vector<vlm::EntryRecord>& t, int page);
    static int LookupKey(const std::vector<vlm::EntryRecord>& t, int page);
    int EntryAt(const std::vector<vlm::EntryRecord>& t, int partLength, int page, int& lastValue, int& start);
    void InternalError(const char* line) const;

    vlm::LibraryData& m_data;
    CShare* m_pShare;
};
