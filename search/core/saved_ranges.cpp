/*
 * Holds the byte formats of the saved ranges. The index goes through the backup-index reader and
 * writer, with entry names stored as labels. A range archive is laid out by column: each field for
 * all books, then each field for all other entries, then the beliefs tree rows. parseRangeArchive
 * reads these in the same order that rangeArchiveBytes writes them and checks each count against
 * the bytes left before resizing, so a corrupt count cannot force a huge allocation.
 */
#include "search/core/saved_ranges.h"

#include "app/core/backup_index.h"
#include "platform/le_bytes.h"

namespace vlm::search {
namespace {


// The footnotes and commentary choices of a book are stored as the characters '0', '1' or '2'.
bool partCharacter(char c) { return c == '0' || c == '1' || c == '2'; }

// A u32 count of fixed-size items that must fit the bytes left.
bool countFits(const LeReader& in, std::uint32_t count, std::size_t itemSize) {
    // Comparing by division keeps count × itemSize from overflowing: with 10 bytes left and 6-byte
    // items, at most one fits.
    return in.ok() && (itemSize == 0 || count <= in.remaining() / itemSize);
}

bool readText(LeReader& in, std::string& out) {
    const std::uint32_t n = in.u32();
    // A length longer than the bytes left rejects the text before anything is copied.
    if (!in.ok() || n > in.remaining()) return false;
    out = std::string(in.bytes(n));
    return in.ok();
}

void appendText(std::string& b, const std::string& s) {
    appendU32(b, static_cast<std::uint32_t>(s.size()));
    b += s;
}

}  // namespace

std::string savedRangeStamp(const std::string& mergeVersion) { return BackupStamp(mergeVersion); }

SavedRangeIndexParse parseSavedRangeIndex(const std::string& bytes, SavedRangeIndex& index) {
    BackupIndex read;
    // The caller compares the stamp itself: any data version reads here.
    const std::string stamp = bytes.substr(0, 8) == "20120312" ? std::string("20120404") : bytes.substr(0, 8);
    switch (ParseBackupIndex(bytes, stamp, read)) {
    case BackupIndexRead::TooShort: return SavedRangeIndexParse::TooShort;
    case BackupIndexRead::Damaged:
    // Here a version mismatch counts as damage, since the stamp was taken from the file itself.
    case BackupIndexRead::OtherVersion: return SavedRangeIndexParse::Damaged;
    case BackupIndexRead::Read: break;
    }
    SavedRangeIndex out{read.stamp, read.counter, {}};
    for (auto& e : read.entries) out.entries.push_back({std::move(e.label), std::move(e.path)});
    index = std::move(out);
    return SavedRangeIndexParse::Read;
}

std::string savedRangeIndexBytes(const SavedRangeIndex& index) {
    BackupIndex out{index.stamp, index.counter, {}};
    for (const auto& e : index.entries) out.entries.push_back({e.name, e.path});
    return BackupIndexBytes(out);
}

std::string rangeArchiveBytes(const RangeArchive& a) {
    std::string b;
    appendU32(b, a.booksSortColumn);
    appendU32(b, a.cardsSortColumn);
    appendU32(b, static_cast<std::uint32_t>(a.books.size()));
    // All rows come first, then one footnotes byte per book, then one commentary byte per book: 6
    // bytes per book, the size countFits checks.
    for (const auto& r : a.books) appendU32(b, r.row);
    for (const auto& r : a.books) b += r.footnotes;
    for (const auto& r : a.books) b += r.commentary;
    appendU32(b, static_cast<std::uint32_t>(a.others.size()));
    // Units, starts and ends, then length-prefixed names: at least 16 bytes per other entry.
    for (const auto& o : a.others) appendU32(b, o.unit);
    for (const auto& o : a.others) appendU32(b, o.start);
    for (const auto& o : a.others) appendU32(b, o.end);
    for (const auto& o : a.others) appendText(b, o.name);
    // The selected count comes before the focused row, and the expanded rows carry no count; they
    // run to the end of the archive.
    appendU32(b, static_cast<std::uint32_t>(a.beliefs.selectedRows.size()));
    appendU32(b, static_cast<std::uint32_t>(a.beliefs.focusedRow));
    for (const auto r : a.beliefs.selectedRows) appendU32(b, static_cast<std::uint32_t>(r));
    for (const auto r : a.beliefs.expandedRows) appendU32(b, static_cast<std::uint32_t>(r));
    return b;
}

bool parseRangeArchive(const std::string& bytes, RangeArchive& archive) {
    RangeArchive a;
    LeReader in(bytes);
    a.booksSortColumn = in.u32();
    a.cardsSortColumn = in.u32();
    const std::uint32_t books = in.u32();
    // Checked before resize, so a damaged count cannot claim more books than the bytes left could
    // hold.
    if (!countFits(in, books, 6)) return false;
    a.books.resize(books);
    for (auto& r : a.books) r.row = in.u32();
    for (auto& r : a.books) r.footnotes = static_cast<char>(in.u8());
    for (auto& r : a.books) r.commentary = static_cast<char>(in.u8());
    for (const auto& r : a.books)
        if (!partCharacter(r.footnotes) || !partCharacter(r.commentary)) return false;
    const std::uint32_t others = in.u32();
    if (!countFits(in, others, 16)) return false;
    a.others.resize(others);
    for (auto& o : a.others) o.unit = in.u32();
    for (auto& o : a.others) o.start = in.u32();
    for (auto& o : a.others) o.end = in.u32();
    for (auto& o : a.others)
        if (!readText(in, o.name)) return false;
    const std::uint32_t selected = in.u32();
    a.beliefs.focusedRow = static_cast<std::int32_t>(in.u32());
    // The count is checked after the focused row has been read, against the 4 bytes each selected
    // row takes.
    if (!countFits(in, selected, 4)) return false;
    for (std::uint32_t i = 0; i < selected; ++i) a.beliefs.selectedRows.push_back(static_cast<std::int32_t>(in.u32()));
    // The expanded rows fill the rest as u32 values, so the bytes left must divide by 4: 9
    // leftover bytes reject the archive.
    if (in.remaining() % 4 != 0) return false;
    while (in.ok() && in.remaining() >= 4) a.beliefs.expandedRows.push_back(static_cast<std::int32_t>(in.u32()));
    if (!in.ok()) return false;
    // archive is replaced only after every check has passed.
    archive = std::move(a);
    return true;
}

}  // namespace vlm::search
