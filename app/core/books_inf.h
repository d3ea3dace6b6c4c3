#pragma once
// The book-information record (the first records of data-file entry 12 and of
// the personal collection's entry 12): where a book's catalogue texts and its
// page, contents, footnote and commentary tables lie in that same file.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct _BooksInf {
    std::array<std::uint32_t, 50> fieldOffsets{};  // catalogue field i runs to field i + 1
    std::uint32_t pageTable1 = 0;       // 12-byte page records, format 1
    std::uint32_t pageTable2 = 0;       // 12-byte page records, format 2
    std::uint32_t contentsTable = 0;    // 10-byte `_Content` records
    std::uint32_t footnoteTable = 0;    // 10-byte entry records
    std::uint32_t commentaryTable = 0;  // 10-byte entry records
    std::uint16_t pageCount1 = 0;
    std::uint16_t pageCount2 = 0;
    std::uint16_t contentsCount = 0;
    std::uint16_t footnoteCount = 0;
    std::uint16_t commentaryCount = 0;
    std::uint8_t hasAttachments = 0;
    std::uint64_t bookSize = 0;  // bytes, for the free-space check before a copy
};

// One contents entry: the title's offset in the book-information file (it runs
// to the next entry's), the page value (top bits: 0x8000 commentary, 0xC000
// footnotes, 0x4000 a fourth kind) and the position in that part's text.
struct _Content {
    std::uint32_t titleOffset = 0;
    std::uint16_t page = 0;
    std::uint32_t position = 0;
};

namespace vlm {

// One page record: the label's offset in the book-information file, the
// offset of the page's codes in the part's coded block, the page's first character.
struct PageRecord {
    std::uint32_t labelOffset = 0;
    std::uint32_t codesOffset = 0;
    std::uint32_t firstChar = 0;
};

// One footnote or commentary entry: the main-text page it belongs to, its
// first character in its part, the offset of its codes in the part's block.
struct EntryRecord {
    std::uint16_t page = 0;
    std::uint32_t firstChar = 0;
    std::uint32_t codesOffset = 0;
};


inline constexpr std::size_t kBooksInfSize = 239;
inline constexpr std::size_t kContentSize = 10;
inline constexpr std::size_t kPageRecordSize = 12;
inline constexpr std::size_t kEntryRecordSize = 10;

// Fields past the end of bytes read as 0: callers pass whole records.
_BooksInf parseBooksInf(std::string_view bytes);
void appendBooksInf(std::string& out, const _BooksInf& record);

_Content parseContent(std::string_view bytes);
void appendContent(std::string& out, const _Content& record);
PageRecord parsePageRecord(std::string_view bytes);
void appendPageRecord(std::string& out, const PageRecord& record);
EntryRecord parseEntryRecord(std::string_view bytes);
void appendEntryRecord(std::string& out, const EntryRecord& record);

// Page value kinds: 0 main text, 1 commentary, 2 footnotes, 3 the fourth kind.
struct PageValue {
    int kind = 0;
    int page = 0;
};
PageValue decodePageValue(std::uint16_t value);

}  // namespace vlm
