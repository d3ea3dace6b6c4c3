/*
 * Rebuilds a personal book's text from a piece index and a file of verbatim bytes, and writes the
 * book's appendix entries into a ZIP. RebuildPersonalBookText reads two adjacent book records to
 * learn where the book's pieces and verbatim bytes begin and end. It then walks each piece,
 * copying characters from one of the three decoded parts or from the verbatim bytes.
 * WriteAppendixArchive walks the appendix lists section by section and stops at the first entry it
 * cannot read or add.
 */
#include "navigation/core/personal_book_export.h"

#include "platform/le_bytes.h"
#include "platform/zip/zip_writer.h"

#include <algorithm>

namespace vlm::nav {

std::optional<std::string> RebuildPersonalBookText(ByteSource& index, ByteSource& raw, int personalBooks, int book,
                                                   const std::array<std::string, 3>& parts, std::string* error) {
    const auto fail = [&](const std::string& reason) -> std::optional<std::string> {
        if (error) *error = reason;
        return std::nullopt;
    };
    // book is 0-based and must be below personalBooks. The index holds personalBooks + 1 records,
    // so even the last book has a following record to close its ranges.
    if (personalBooks <= 0 || book < 0 || book >= personalBooks) return fail("no such personal book");
    // records is the byte size of the record table, and the piece table starts right after it;
    // e.g. 4 books give 5 records.
    const std::uint64_t records = static_cast<std::uint64_t>(personalBooks + 1) * kPersonalBookRecordSize;
    if (records > index.Length()) return fail("the book records do not fit the index file");
    // This book's record and the next are read together. Each is a u32 first piece and a u64
    // verbatim offset, and the next record's values mark where this book's ranges end.
    char pair[2 * kPersonalBookRecordSize];
    index.ReadAt(static_cast<std::uint64_t>(book) * kPersonalBookRecordSize, pair, sizeof pair);
    // This book's record and the next: each a first piece and a verbatim offset.
    LeReader r(std::string_view(pair, sizeof pair));
    const std::uint32_t f0 = r.u32();
    const std::uint64_t r0 = r.u64();
    const std::uint32_t f1 = r.u32();
    const std::uint64_t r1 = r.u64();
    // f1 is one past the book's last piece, so the piece table must reach piece f1 inside the
    // file.
    if (f1 < f0 || records + static_cast<std::uint64_t>(f1) * kPersonalPieceSize > index.Length())
        return fail("the pieces of the book do not fit the index file");
    if (r1 < r0 || r1 > raw.Length()) return fail("the verbatim bytes of the book do not fit their file");
    // The verbatim bytes are the slice [r0, r1) of raw; when the two offsets are equal the string
    // is empty and no read is made.
    std::string verbatim(static_cast<std::size_t>(r1 - r0), '\0');
    if (!verbatim.empty() && !raw.ReadAt(r0, verbatim.data(), static_cast<std::uint32_t>(verbatim.size())))
        return fail("the verbatim bytes of the book cannot be read");
    std::string text;
    char piece[kPersonalPieceSize];
    // Each piece holds a source byte, a [start, end) range in that source and a line-switch flag.
    for (std::uint32_t k = f0; k < f1; ++k) {
        index.ReadAt(records + static_cast<std::uint64_t>(k) * kPersonalPieceSize, piece, sizeof piece);
        LeReader p(std::string_view(piece, sizeof piece));
        const std::uint8_t source = p.u8();
        const std::uint32_t start = p.u32();
        const std::uint32_t end = p.u32();
        const bool lineSwitch = p.u8() != 0;
        if (source > 3) return fail("piece " + std::to_string(k) + " names no source");
        // Source 3 selects this book's verbatim bytes, and 0 to 2 index parts.
        const std::string& from = source == 3 ? verbatim : parts[source];
        if (end < start || end > from.size()) return fail("piece " + std::to_string(k) + " lies outside its source");
        // With the flag set, the piece's first line feed becomes a space and joins two lines;
        // every other line feed becomes CR LF. E.g. "a\nb\nc" with the flag gives "a b\r\nc".
        bool first = lineSwitch;
        for (std::uint32_t i = start; i < end; ++i) {
            const char c = from[i];
            if (c != '\n') {
                text += c;
            } else if (first) {
                text += ' ';
                first = false;
            } else {
                text += "\r\n";
            }
        }
    }
    return text;
}

ArchiveResult WriteAppendixArchive(AppendixLists& lists, int book, ZipWriter& zip, const std::function<bool()>& stop) {
    ArchiveResult result;
    std::vector<std::string> seen;
    // SelectSection must run before EntryCount and EntryRow, which read the section selected last.
    for (const AppendixSectionRow& section : lists.Sections(true, book)) {
        lists.SelectSection(section.number, true, book);
        for (int i = 0; i < lists.EntryCount(); ++i) {
            const auto row = lists.EntryRow(i);
            // The file name comes from the section field after its first two characters, so a
            // shorter field gives no name.
            if (!row || row->section.size() < 2) continue;
            const auto key = parseAppendixKey(row->key);
            if (!key) continue;
            const std::string name = AppendixFileName(row->section.substr(2));
            if (name.empty()) continue;
            // A name goes into seen before the size check, so a later row with the same base name
            // is skipped even when the first row's entry was empty.
            if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
            seen.push_back(name);
            if (key->size == 0) continue;
            // An entry larger than the writer accepts ends the whole export with an error instead
            // of being skipped.
            if (key->size > ZipWriter::kMaxSourceBytes) {
                result.ok = false;
                result.error = name + ": too large for the archive";
                return result;
            }
            std::string bytes;
            bytes.reserve(key->size);
            // The entry is gathered whole in memory; the callback appends each chunk and returns
            // true to keep the read going.
            const bool read = lists.ReadEntryBytes(*key, section.number, [&bytes](const char* b, std::size_t n) {
                bytes.append(b, n);
                return true;
            });
            if (!read) {
                result.ok = false;
                result.error = name + ": its bytes do not lie inside their data file";
                return result;
            }
            if (!zip.ZipAdd(name, bytes)) {
                result.ok = false;
                result.error = name + ": " + zip.Error();
                return result;
            }
            result.names.push_back(name);
            // stop is asked only after an entry has been added. Stopping returns ok, with the
            // names added so far.
            if (stop && stop()) return result;
        }
    }
    return result;
}

}  // namespace vlm::nav
