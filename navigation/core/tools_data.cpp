/*
 * Reads reference tools from three files. The tools file holds a header, kind headers, item text
 * tables and key-sorted reference records. The tools-book file holds the same records sorted by
 * book, with the kinds back to back. The word list holds fixed-width words, each followed by a
 * 4-byte key. ReadHeader must run first, because ReadKind places the kind headers by the name
 * length it reads. A Kind from ReadKind carries the offsets the other readers use, and every read
 * goes through ReadAt, which refuses ranges outside the file.
 */
#include "navigation/core/tools_data.h"

#include "app/core/filea.h"
#include "platform/le_bytes.h"

#include <algorithm>

namespace vlm::nav {

ToolsData::ToolsData(CFileA& tools, CFileA& books, CFileA& words, int wordWidth)
    : m_tools(tools), m_books(books), m_words(words), m_nWordWidth(wordWidth < 0 ? 0 : wordWidth) {}

std::optional<std::string> ToolsData::ReadAt(CFileA& file, std::uint64_t offset, std::uint32_t count) const {
    if (!file.IsOpen()) return std::nullopt;
    const std::uint64_t length = file.GetLength();
    // count is compared with the bytes left rather than added to offset, so a huge count cannot
    // wrap the sum. A short read also gives nothing.
    if (offset > length || count > length - offset) return std::nullopt;
    std::string out(count, '\0');
    if (count > 0 && file.ReadAt(offset, out.data(), count) != count) return std::nullopt;
    return out;
}

bool ToolsData::ReadHeader() {
    const auto head = ReadAt(m_tools, 0, 4);
    if (!head) return false;
    LeReader fields(*head);
    // Two u16 fields; the second gives the name length that starts each kind header.
    m_nHeaderValue = fields.u16();
    m_nKindNameLength = fields.u16();
    return true;
}

ToolsData::Kind ToolsData::ReadKind(int k) const {
    Kind kind;
    kind.kind = k;
    if (k < 0 || k >= kToolKinds) return kind;
    // Each kind header is its name followed by three u32 values: the record count, the item table
    // offset and the key records offset.
    const std::uint64_t headerSize = m_nKindNameLength + 12u;
    std::uint64_t bookRecords = 0;
    // Kind k's records in the book file start after the records of kinds 0 to k-1. E.g. with 10
    // and 4 records before it, kind 2 starts at 14 x 17 = 238 bytes.
    for (int j = 0; j <= k; ++j) {
        const auto h = ReadAt(m_tools, 4 + headerSize * static_cast<std::uint64_t>(j) + m_nKindNameLength, 12);
        // A kind header that cannot be read gives an empty kind with no records.
        if (!h) return Kind{k};
        LeReader fields(*h);
        const std::uint32_t r = fields.u32();
        if (j < k) {
            bookRecords += kToolRefRecSize * static_cast<std::uint64_t>(r);
            continue;
        }
        kind.records = r;
        kind.itemTable = fields.u32();
        kind.keyRecords = fields.u32();
    }
    kind.bookRecords = bookRecords;
    const std::uint64_t bytes = kToolRefRecSize * static_cast<std::uint64_t>(kind.records);
    // The kind's records must lie inside both files, or the whole kind is dropped. A kind with no
    // records is kept as read.
    const bool inside = kind.records == 0 || (kind.keyRecords + bytes <= m_tools.GetLength() &&
                                              kind.bookRecords + bytes <= m_books.GetLength());
    if (!inside) return Kind{k};
    // tableItems stays 0 when the table's count or its offsets do not fit, and ItemText then
    // returns nothing for every item.
    if (kind.records > 0)
        if (const auto n = ReadAt(m_tools, kind.itemTable, 4)) {
            const std::uint64_t items = LeReader(*n).u32();
            // The table holds n + 1 offsets after its count.
            if (kind.itemTable + 4 + 4 * (items + 1) <= m_tools.GetLength()) kind.tableItems = static_cast<std::uint32_t>(items);
        }
    return kind;
}

int ToolsData::WordCount() const {
    if (!m_words.IsOpen()) return 0;
    // Each word row is m_nWordWidth bytes of text and a 4-byte key. The row count is clamped to
    // the int range.
    const std::uint64_t n = m_words.GetLength() / (static_cast<std::uint64_t>(m_nWordWidth) + 4);
    return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n);
}

std::string ToolsData::WordText(int row) const {
    if (row < 0 || row >= WordCount()) return {};
    auto bytes = ReadAt(m_words, (static_cast<std::uint64_t>(m_nWordWidth) + 4) * static_cast<std::uint64_t>(row),
                        static_cast<std::uint32_t>(m_nWordWidth));
    if (!bytes) return {};
    // The word ends at its first NUL; a word that fills its width has none.
    if (const auto nul = bytes->find('\0'); nul != std::string::npos) bytes->resize(nul);
    return *bytes;
}

std::optional<std::int32_t> ToolsData::WordKey(int row) const {
    if (row < 0 || row >= WordCount()) return std::nullopt;
    const auto key = ReadAt(m_words, (static_cast<std::uint64_t>(m_nWordWidth) + 4) * static_cast<std::uint64_t>(row) +
                                         static_cast<std::uint64_t>(m_nWordWidth), 4);
    if (!key) return std::nullopt;
    return static_cast<std::int32_t>(LeReader(*key).u32());
}

std::string ToolsData::ItemText(const Kind& kind, int item) const {
    // An item's text lies between its offset and the next one in the table, cut to kMaxItemText
    // bytes.
    if (item < 0 || static_cast<std::uint32_t>(item) >= kind.tableItems) return {};
    const auto offsets = ReadAt(m_tools, kind.itemTable + 4 + 4 * static_cast<std::uint64_t>(item), 8);
    if (!offsets) return {};
    LeReader bounds(*offsets);
    const std::uint32_t first = bounds.u32();
    const std::uint32_t next = bounds.u32();
    if (next < first) return {};
    const std::uint32_t length = std::min<std::uint32_t>(next - first, kMaxItemText);
    auto text = ReadAt(m_tools, first, length);
    if (!text) return {};
    // A leading '*' is replaced by a space rather than removed, so the length stays the same.
    if (!text->empty() && (*text)[0] == '*') (*text)[0] = ' ';
    return *text;
}

std::optional<ToolRefRec> ToolsData::KeyRecord(const Kind& kind, int i) const {
    if (i < 0 || static_cast<std::uint32_t>(i) >= kind.records) return std::nullopt;
    const auto b = ReadAt(m_tools, kind.keyRecords + kToolRefRecSize * static_cast<std::uint64_t>(i), kToolRefRecSize);
    if (!b) return std::nullopt;
    return parseToolRefRec(*b);
}

std::optional<ToolRefRec> ToolsData::BookRecord(const Kind& kind, int i) const {
    if (i < 0 || static_cast<std::uint32_t>(i) >= kind.records) return std::nullopt;
    const auto b = ReadAt(m_books, kind.bookRecords + kToolRefRecSize * static_cast<std::uint64_t>(i), kToolRefRecSize);
    if (!b) return std::nullopt;
    return parseToolRefRec(*b);
}

namespace {

template <typename Read, typename Field>
int binarySearch(std::uint32_t records, std::int32_t sought, Read read, Field field) {
    // hi is computed in long long, so a count of 0 gives -1 and the loop does not run. A failed
    // read ends the search with -1, as if nothing were found.
    long long lo = 0, hi = static_cast<long long>(records) - 1;
    while (lo <= hi) {
        const long long mid = (lo + hi) / 2;
        const auto r = read(static_cast<int>(mid));
        if (!r) return -1;
        const std::int32_t v = field(*r);
        if (v == sought) return static_cast<int>(mid);
        if (sought < v) hi = mid - 1;
        else lo = mid + 1;
    }
    return -1;
}

}  // namespace

// Key records are sorted by key and book records by book, so each search runs over its own file.
int ToolsData::FindRecordByKey(const Kind& kind, std::int32_t key) const {
    return binarySearch(kind.records, key, [&](int i) { return KeyRecord(kind, i); },
                        [](const ToolRefRec& r) { return r.key; });
}

int ToolsData::FindRecordByBook(const Kind& kind, std::int32_t book) const {
    return binarySearch(kind.records, book, [&](int i) { return BookRecord(kind, i); },
                        [](const ToolRefRec& r) { return r.book; });
}

std::vector<ToolRefRec> ToolsData::ReferencesOf(const Kind& kind, std::int32_t key) const {
    std::vector<ToolRefRec> out;
    int i = FindRecordByKey(kind, key);
    if (i < 0) return out;
    // The search lands on any equal record. This loop steps back to the first of the run, and the
    // next reads forward until the key changes or a read fails past the end.
    while (i > 0) {
        const auto previous = KeyRecord(kind, i - 1);
        if (!previous || previous->key != key) break;
        --i;
    }
    for (;; ++i) {
        const auto r = KeyRecord(kind, i);
        if (!r || r->key != key) break;
        out.push_back(*r);
    }
    return out;
}

std::vector<std::int32_t> ToolsData::ItemsOfBook(const Kind& kind, std::int32_t book) const {
    std::vector<std::int32_t> out;
    int i = FindRecordByBook(kind, book);
    if (i < 0) return out;
    while (i > 0) {
        const auto previous = BookRecord(kind, i - 1);
        if (!previous || previous->book != book) break;
        --i;
    }
    for (;; ++i) {
        const auto r = BookRecord(kind, i);
        if (!r || r->book != book) break;
        // Only adjacent repeats of a key are dropped. A key that returns after another in the
        // book's run is listed again.
        if (out.empty() || out.back() != r->key) out.push_back(r->key);
    }
    return out;
}

}  // namespace vlm::nav
