/*
 * Reads and writes the fixed little-endian records of the book-information file and decodes 16-bit
 * page values. Each parse function reads its fields in exactly the order its append function
 * writes them, with no padding. A _BooksInf record holds its field offsets, then five table
 * offsets as u32, five counts as u16, one byte and a u64. The page record takes 12 bytes, and the
 * contents and entry records take 10 each.
 */
#include "app/core/books_inf.h"

#include "platform/le_bytes.h"

namespace vlm {

_BooksInf parseBooksInf(std::string_view b) {
    _BooksInf r;
    LeReader in(b);
    // Each field offset is read as a u32, ahead of the table offsets.
    for (auto& offset : r.fieldOffsets) offset = in.u32();
    r.pageTable1 = in.u32();
    r.pageTable2 = in.u32();
    r.contentsTable = in.u32();
    r.footnoteTable = in.u32();
    r.commentaryTable = in.u32();
    r.pageCount1 = in.u16();
    r.pageCount2 = in.u16();
    r.contentsCount = in.u16();
    r.footnoteCount = in.u16();
    r.commentaryCount = in.u16();
    // hasAttachments is a single byte, and bookSize follows it directly.
    r.hasAttachments = in.u8();
    r.bookSize = in.u64();
    return r;
}

void appendBooksInf(std::string& out, const _BooksInf& r) {
    for (std::uint32_t o : r.fieldOffsets) appendU32(out, o);
    // Table offsets and then counts are written in the same order that parseBooksInf reads them.
    for (std::uint32_t o : {r.pageTable1, r.pageTable2, r.contentsTable, r.footnoteTable, r.commentaryTable})
        appendU32(out, o);
    for (std::uint16_t c : {r.pageCount1, r.pageCount2, r.contentsCount, r.footnoteCount, r.commentaryCount})
        appendU16(out, c);
    appendU8(out, r.hasAttachments);
    appendU64(out, r.bookSize);
}

_Content parseContent(std::string_view b) {
    LeReader in(b);
    _Content r;
    r.titleOffset = in.u32();
    r.page = in.u16();
    r.position = in.u32();
    return r;
}

void appendContent(std::string& out, const _Content& r) {
    appendU32(out, r.titleOffset);
    appendU16(out, r.page);
    appendU32(out, r.position);
}

PageRecord parsePageRecord(std::string_view b) {
    LeReader in(b);
    PageRecord r;
    r.labelOffset = in.u32();
    r.codesOffset = in.u32();
    r.firstChar = in.u32();
    return r;
}

void appendPageRecord(std::string& out, const PageRecord& r) {
    appendU32(out, r.labelOffset);
    appendU32(out, r.codesOffset);
    appendU32(out, r.firstChar);
}

EntryRecord parseEntryRecord(std::string_view b) {
    LeReader in(b);
    EntryRecord r;
    r.page = in.u16();
    r.firstChar = in.u32();
    r.codesOffset = in.u32();
    return r;
}

void appendEntryRecord(std::string& out, const EntryRecord& r) {
    appendU16(out, r.page);
    appendU32(out, r.firstChar);
    appendU32(out, r.codesOffset);
}

// The checks run from the highest range down, because values from 0xC000 also pass the 0x8000
// test. For example, 0x8005 decodes to kind 1, page 5, and 0x4002 to kind 3, page 2.
PageValue decodePageValue(std::uint16_t v) {
    if (v >= 0xC000) return {2, v - 0xC000};
    if (v >= 0x8000) return {1, v - 0x8000};
    if (v >= 0x4000) return {3, v - 0x4000};
    return {0, v};
}

}  // namespace vlm
