/*
 * Reads the appendix index through a ByteSource. Load checks the head and every section head
 * against the source length, then keeps only the source's address, so the source must outlive the
 * index. Record, EntryName, FindBook and BookSpan then read records and names on demand by
 * positional reads. FindEntriesAt builds on BookSpan to collect the entries that cover one text
 * position, and SameEntries compares two such lists. Failed reads go through Damaged, which calls
 * m_damaged at most once per Load; the record codec, the 53-character key codec and the turning of
 * entry names into file names sit alongside.
 */
#include "app/core/appendix_index.h"

#include "app/core/filea.h"
#include "platform/le_bytes.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace vlm {

// Fields are read in file order, u32, u16, three u32, u8, u64, u16, u32: 4 + 2 + 12 + 1 + 8 + 2 +
// 4 = 33 bytes, kAppendixRecordSize.
AppendixRec parseAppendixRecord(std::string_view bytes) {
    LeReader r(bytes);
    AppendixRec a;
    a.nameIndex = r.u32();
    a.section = r.u16();
    a.book = static_cast<std::int32_t>(r.u32());
    a.start = static_cast<std::int32_t>(r.u32());
    a.end = static_cast<std::int32_t>(r.u32());
    a.part = r.u8();
    a.dataOffset = r.u64();
    a.dataFile = r.u16();
    a.size = r.u32();
    return a;
}

// Writes the same fields in the same order as parseAppendixRecord, so the result is 33 bytes and
// parses back equal.
std::string appendixRecordBytes(const AppendixRec& a) {
    std::string b;
    appendU32(b, a.nameIndex);
    appendU16(b, a.section);
    appendU32(b, static_cast<std::uint32_t>(a.book));
    appendU32(b, static_cast<std::uint32_t>(a.start));
    appendU32(b, static_cast<std::uint32_t>(a.end));
    appendU8(b, a.part);
    appendU64(b, a.dataOffset);
    appendU16(b, a.dataFile);
    appendU32(b, a.size);
    return b;
}

// A closed file counts as empty, so any read of one or more bytes from it is refused.
std::uint64_t FileByteSource::Length() const { return m_file.IsOpen() ? m_file.GetLength() : 0; }

bool FileByteSource::ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count) {
    const std::uint64_t length = Length();
    // The check is count > length - offset, made after offset <= length, so offset + count never
    // overflows; for example length 10, offset 8 and count 3 is refused because 3 > 2.
    if (offset > length || count > length - offset) return false;
    // A short read from the file also counts as failure.
    return m_file.ReadAt(offset, buffer, count) == count;
}

bool StringByteSource::ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count) {
    if (offset > m_bytes.size() || count > m_bytes.size() - offset) return false;
    // memcpy is skipped for zero bytes, where offset may equal the size.
    if (count) std::memcpy(buffer, m_bytes.data() + offset, count);
    return true;
}

// Dropping the source makes Loaded() false, and resetting m_bReported lets the next Load report
// damage again.
void AppendixIndex::Clear() {
    m_pSource = nullptr;
    m_aSections.clear();
    m_nNameWidth = 0;
    m_bReported = false;
}

void AppendixIndex::Damaged(const std::string& reason) {
    // Only the first damage after a Load is reported, so a search that hits many bad records does
    // not repeat the message.
    if (m_bReported) return;
    m_bReported = true;
    if (m_damaged) m_damaged({m_strPath, reason});
}

bool AppendixIndex::Load(ByteSource& source, const std::string& path) {
    Clear();
    m_strPath = path;
    const std::uint64_t length = source.Length();
    // An empty source stays loaded with no section: a collection without appendices, not damage.
    if (length == 0) {
        m_pSource = &source;
        return true;
    }
    std::string head(4, '\0');
    if (!source.ReadAt(0, head.data(), 4)) {
        Damaged("shorter than its head");
        return false;
    }
    LeReader headFields(head);
    // The head is a u16 section count followed by a u16 name width.
    const std::uint16_t count = headFields.u16();
    const std::uint16_t width = headFields.u16();
    // Each section head is the name bytes plus three u32 fields; for example, width 20 gives
    // 32-byte heads.
    const std::uint64_t entrySize = static_cast<std::uint64_t>(width) + 12;
    // count is at most 65535 and entrySize at most 65547, so the product fits in 64 bits; with 3
    // heads of width 20 the file needs 4 + 96 = 100 bytes.
    if (4 + entrySize * count > length) {
        Damaged("its " + std::to_string(count) + " section heads do not fit the file");
        return false;
    }
    // Sections are built in a local vector and moved in only when all of them fit, so a failed
    // Load leaves no section.
    std::vector<CMolhaqs> sections(count);
    std::string bytes(static_cast<std::size_t>(entrySize), '\0');
    for (std::uint16_t i = 0; i < count; ++i) {
        // The result is not checked; the size check above placed every head within the source
        // length.
        source.ReadAt(4 + entrySize * i, bytes.data(), static_cast<std::uint32_t>(entrySize));
        CMolhaqs& s = sections[i];
        const std::string_view name(bytes.data(), width);
        // The name is the first width bytes, cut at the first NUL, and the next line strips its
        // trailing spaces.
        s.m_strName = std::string(name.substr(0, name.find('\0')));
        while (!s.m_strName.empty() && s.m_strName.back() == ' ') s.m_strName.pop_back();
        // The three u32 fields start right after the name bytes.
        LeReader fields(bytes, width);
        s.m_nCount = fields.u32();
        s.m_nNameTable = fields.u32();
        s.m_nRecords = fields.u32();
        // Only the records are checked here; the name table is checked entry by entry in
        // EntryName.
        if (s.m_nRecords + static_cast<std::uint64_t>(kAppendixRecordSize) * s.m_nCount > length) {
            Damaged("the records of section " + std::to_string(i) + " do not fit the file");
            return false;
        }
    }
    m_nNameWidth = width;
    m_aSections = std::move(sections);
    m_pSource = &source;
    return true;
}

std::optional<AppendixRec> AppendixIndex::Record(std::uint16_t s, std::uint32_t i) {
    // Nothing is returned before Load, for a section past the last one, or for an index past the
    // section's record count.
    if (!m_pSource || s >= m_aSections.size() || i >= m_aSections[s].m_nCount) return std::nullopt;
    char bytes[kAppendixRecordSize];
    // The 64-bit product keeps m_nRecords + 33 * i from wrapping.
    if (!m_pSource->ReadAt(m_aSections[s].m_nRecords + static_cast<std::uint64_t>(kAppendixRecordSize) * i, bytes,
                           kAppendixRecordSize)) {
        Damaged("a record of section " + std::to_string(s) + " lies outside the file");
        return std::nullopt;
    }
    return parseAppendixRecord(std::string_view(bytes, kAppendixRecordSize));
}

std::optional<std::string> AppendixIndex::EntryName(std::uint16_t s, std::uint32_t f) {
    // An index of 0xFFFFFFFF yields nothing without any read.
    if (!m_pSource || s >= m_aSections.size() || f == 0xFFFFFFFFu) return std::nullopt;
    char offsets[8];
    // Reads two adjacent offsets, the start of entry f and the start of the next entry, which
    // bound its name; offsets 100 and 112 give a 12-byte name at offset 100.
    if (!m_pSource->ReadAt(m_aSections[s].m_nNameTable + 4ull * f, offsets, 8)) {
        Damaged("a name offset of section " + std::to_string(s) + " lies outside the file");
        return std::nullopt;
    }
    LeReader bounds(std::string_view(offsets, 8));
    const std::uint32_t from = bounds.u32();
    const std::uint32_t to = bounds.u32();
    // A reversed pair, or a name over kAppendixNameLimit bytes, counts as damage; this also bounds
    // the allocation below.
    if (to < from || to - from > kAppendixNameLimit) {
        Damaged("a name of section " + std::to_string(s) + " has no valid length");
        return std::nullopt;
    }
    std::string name(to - from, '\0');
    if (!m_pSource->ReadAt(from, name.data(), to - from)) {
        Damaged("a name of section " + std::to_string(s) + " lies outside the file");
        return std::nullopt;
    }
    return name;
}

// The binary search relies on the section's records being sorted by book; when several records
// share the book it returns any one of them, not the first.
std::int64_t AppendixIndex::FindBook(std::uint16_t s, std::int32_t book) {
    if (s >= m_aSections.size() || m_aSections[s].m_nCount == 0) return -1;
    // Signed 64-bit bounds let hi reach -1 when book lies below every record.
    std::int64_t lo = 0, hi = static_cast<std::int64_t>(m_aSections[s].m_nCount) - 1;
    while (lo <= hi) {
        const std::int64_t mid = (lo + hi) / 2;
        const auto r = Record(s, static_cast<std::uint32_t>(mid));
        // A record that cannot be read ends the search as not found.
        if (!r) return -1;
        if (r->book == book) return mid;
        if (book < r->book) hi = mid - 1;
        else lo = mid + 1;
    }
    return -1;
}

// Widens the hit from FindBook in both directions to the whole run of the book's records.
AppendixIndex::Span AppendixIndex::BookSpan(std::uint16_t s, std::int32_t book) {
    const std::int64_t found = FindBook(s, book);
    if (found < 0) return {};
    const auto matches = [&](std::uint32_t i) {
        const auto r = Record(s, i);
        // A neighbour must also carry this section number; a record with another section ends the
        // run.
        return r && r->book == book && r->section == s;
    };
    std::uint32_t first = static_cast<std::uint32_t>(found);
    while (first > 0 && matches(first - 1)) --first;
    std::uint32_t count = 0;
    while (first + count < m_aSections[s].m_nCount && matches(first + count)) ++count;
    return {first, count};
}

std::vector<MolhaqArray> FindEntriesAt(AppendixIndex& index, const std::vector<std::string>& sectionNames,
                                       std::int32_t book, std::int32_t position, std::uint32_t& sectionZeroCount) {
    std::vector<MolhaqArray> found;
    sectionZeroCount = 0;
    // Every section is searched and its matches are appended in record order, so the result is
    // ordered by section, then by record.
    for (std::uint16_t s = 0; s < index.SectionCount(); ++s) {
        const AppendixIndex::Span span = index.BookSpan(s, book);
        // Section 0's count is the book's whole run there, not only the entries that cover
        // position.
        if (s == 0) sectionZeroCount = span.count;
        for (std::uint32_t k = 0; k < span.count; ++k) {
            const auto r = index.Record(s, span.first + k);
            // The range is half-open: an entry with start 10 and end 20 covers positions 10 to 19.
            if (!r || !(r->start <= position && position < r->end)) continue;
            MolhaqArray m;
            m.section = r->section;
            m.dataOffset = r->dataOffset;
            m.dataFile = r->dataFile;
            m.size = r->size;
            // An unreadable name becomes empty, and the label then ends in the ':' alone.
            m.name = index.EntryName(s, r->nameIndex).value_or(std::string());
            const std::size_t dot = m.name.find('.');
            const std::string sectionName = s < sectionNames.size() ? sectionNames[s] : std::string();
            // Section name "A" and entry name "x.pdf" give the label "A:x"; a name without a '.'
            // gives "A:".
            m.label = sectionName + ":" + (dot == std::string::npos ? std::string() : m.name.substr(0, dot));
            m.start = r->start;
            m.end = r->end;
            // k counts within the book's span, not within the whole section.
            m.indexInBook = k;
            found.push_back(std::move(m));
        }
    }
    return found;
}

// Only offset, section and data file are compared, in order; names, labels and ranges are ignored.
bool SameEntries(const std::vector<MolhaqArray>& a, const std::vector<MolhaqArray>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].dataOffset != b[i].dataOffset || a[i].section != b[i].section || a[i].dataFile != b[i].dataFile)
            return false;
    return true;
}

std::optional<std::size_t> AttachmentFileIndex(const std::vector<std::uint16_t>& highest, std::uint16_t section,
                                               std::uint16_t dataFile, std::size_t fileCount) {
    // dataFile may equal highest[section], the section's last file number.
    if (section >= highest.size() || dataFile > highest[section]) return std::nullopt;
    std::size_t index = dataFile;
    // Each earlier section takes highest[s] + 1 slots; for example highest {2, 4}, section 1 and
    // dataFile 3 give 3 + 3 = 6.
    for (std::uint16_t s = 0; s < section; ++s) index += static_cast<std::size_t>(highest[s]) + 1;
    // An index beyond the caller's table is refused as well.
    if (index >= fileCount) return std::nullopt;
    return index;
}

std::optional<std::string> formatAppendixKey(const AppendixKey& k) {
    // Each bound is the largest value of its field's digit count, so a formatted key is always
    // 1+6+7+1+7+7+10+12+2 = 53 characters.
    if (k.book < 0 || k.book > 999999 || k.positionValue < 0 || k.positionValue > 9999999 || k.part < 0 ||
        k.part > 9 || k.start < 0 || k.start > 9999999 || k.end < 0 || k.end > 9999999 ||
        k.dataOffset > 999999999999ull || k.dataFile < 0 || k.dataFile > 99)
        return std::nullopt;
    char text[80];
    // PRIu32 and PRIu64 match the unsigned size and offset types.
    std::snprintf(text, sizeof text, "b%06d%07d%01d%07d%07d%010" PRIu32 "%012" PRIu64 "%02d", k.book, k.positionValue,
                  k.part, k.start, k.end, k.size, k.dataOffset, k.dataFile);
    return std::string(text);
}

std::optional<AppendixKey> parseAppendixKey(std::string_view text) {
    // Longer text is accepted, but only its first 53 characters are read.
    if (text.size() < kAppendixKeyLength || text[0] != 'b') return std::nullopt;
    // Each field must be all digits; a sign, space or letter refuses the whole key.
    const auto field = [&](std::size_t from, std::size_t width) -> std::optional<std::uint64_t> {
        std::uint64_t v = 0;
        for (std::size_t i = from; i < from + width; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            v = v * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
        return v;
    };
    // The start of each field follows from the widths before it: 1 + 6 = 7, 7 + 7 = 14, and so on
    // up to 51 + 2 = 53.
    const auto book = field(1, 6), pos = field(7, 7), part = field(14, 1), start = field(15, 7), end = field(22, 7),
               size = field(29, 10), offset = field(39, 12), file = field(51, 2);
    // Only size can exceed its type, since 10 digits reach past 0xFFFFFFFF; the digit counts of
    // the other fields keep them within their types.
    if (!book || !pos || !part || !start || !end || !size || !offset || !file || *size > 0xFFFFFFFFull)
        return std::nullopt;
    return AppendixKey{static_cast<int>(*book), static_cast<int>(*pos), static_cast<int>(*part),
                       static_cast<int>(*start), static_cast<int>(*end), static_cast<std::uint32_t>(*size), *offset,
                       static_cast<int>(*file)};
}

// Each " . " collapses to "." before any folder is cut, so "a . txt" becomes "a.txt".
std::string AppendixFileName(std::string_view name) {
    std::string plain;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // i += 2 plus the loop's ++i skips the whole three-character separator.
        if (name.substr(i, 3) == " . ") {
            plain += '.';
            i += 2;
        } else {
            plain += name[i];
        }
    }
    // Either separator ends a folder name: names made on Windows use '\'.
    const std::size_t cut = plain.find_last_of("/\\");
    // For example "..\dir\x.pdf" leaves "x.pdf".
    if (cut != std::string::npos) plain.erase(0, cut + 1);
    // A name that is only "." or "..", or that holds a NUL, is refused; a name ending in a
    // separator already leaves an empty result.
    if (plain == "." || plain == ".." || plain.find('\0') != std::string::npos) return {};
    return plain;
}

}  // namespace vlm
