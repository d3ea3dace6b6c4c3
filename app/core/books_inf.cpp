#include "app/core/books_inf.h"

#include "app/core/le_bytes.h"

namespace vlm {
namespace {

std::uint16_t u16At(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t u32At(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(u16At(b, at)) | static_cast<std::uint32_t>(u16At(b, at + 2)) << 16;
}

}  // namespace

_BooksInf parseBooksInf(std::string_view b) {
    _BooksInf r;
    for (std::size_t i = 0; i < 50; ++i) r.fieldOffsets[i] = u32At(b, 4 * i);
    r.pageTable1 = u32At(b, 200);
    r.pageTable2 = u32At(b, 204);
    r.contentsTable = u32At(b, 208);
    r.footnoteTable = u32At(b, 212);
    r.commentaryTable = u32At(b, 216);
    r.pageCount1 = u16At(b, 220);
    r.pageCount2 = u16At(b, 222);
    r.contentsCount = u16At(b, 224);
    r.footnoteCount = u16At(b, 226);
    r.commentaryCount = u16At(b, 228);
    r.hasAttachments = static_cast<std::uint8_t>(b[230]);
    r.bookSize = static_cast<std::uint64_t>(u32At(b, 231)) | static_cast<std::uint64_t>(u32At(b, 235)) << 32;
    return r;
}

void appendBooksInf(std::string& out, const _BooksInf& r) {
    for (std::uint32_t o : r.fieldOffsets) appendU32(out, o);
    for (std::uint32_t o : {r.pageTable1, r.pageTable2, r.contentsTable, r.footnoteTable, r.commentaryTable})
        appendU32(out, o);
    for (std::uint16_t c : {r.pageCount1, r.pageCount2, r.contentsCount, r.footnoteCount, r.commentaryCount})
        appendU16(out, c);
    appendU8(out, r.hasAttachments);
    appendU64(out, r.bookSize);
}

_Content parseContent(std::string_view b) { return {u32At(b, 0), u16At(b, 4), u32At(b, 6)}; }

void appendContent(std::string& out, const _Content& r) {
    appendU32(out, r.titleOffset);
    appendU16(out, r.page);
    appendU32(out, r.position);
}

PageRecord parsePageRecord(std::string_view b) { return {u32At(b, 0), u32At(b, 4), u32At(b, 8)}; }

void appendPageRecord(std::string& out, const PageRecord& r) {
    appendU32(out, r.labelOffset);
    appendU32(out, r.codesOffset);
    appendU32(out, r.firstChar);
}

EntryRecord parseEntryRecord(std::string_view b) { return {u16At(b, 0), u32At(b, 2), u32At(b, 6)}; }

void appendEntryRecord(std::string& out, const EntryRecord& r) {
    appendU16(out, r.page);
    appendU32(out, r.firstChar);
    appendU32(out, r.codesOffset);
}

PageValue decodePageValue(std::uint16_t v) {
    if (v >= 0xC000) return {2, v - 0xC000};
    if (v >= 0x8000) return {1, v - 0x8000};
    if (v >= 0x4000) return {3, v - 0x4000};
    return {0, v};
}

}  // namespace vlm
