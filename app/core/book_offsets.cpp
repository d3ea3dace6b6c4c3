/*
 * Converts book offset tables between bytes and records, and joins the library and personal tables
 * into one. Each 16-byte record holds a coded-block offset and a running decoded length, both
 * little-endian 64-bit. joinBookOffsets first checks both tables: measure derives coded lengths
 * from consecutive offsets, and runningRises checks the running lengths. It then interleaves the
 * tables block by block, library records first, shifting running values so that they keep rising
 * across both collections. RecordIndex and PartLength read the joined result.
 */
#include "app/core/book_offsets.h"

#include "platform/le_bytes.h"

#include <limits>

namespace vlm {
namespace {

// Coded lengths of records first .. first + count - 1, each measured against the
// next record's offset and the last one against end.
bool measure(const std::vector<_AllBookInf>& r, std::size_t first, std::size_t count, std::uint64_t end,
             std::vector<std::uint32_t>& lengths) {
    // Each part ends in a 4-byte trailer, which the stored length leaves out. For example, offsets
    // 100 and 130 give 26. Equal offsets mean an empty part of length 0, and a gap under 4 is
    // damage.
    for (std::size_t i = first; i < first + count; ++i) {
        const std::uint64_t next = i + 1 < first + count ? r[i + 1].offset : end;
        if (r[i].offset > next) return false;
        if (r[i].offset == next) {
            lengths.push_back(0);
            continue;
        }
        const std::uint64_t length = next - r[i].offset;
        if (length < 4 || length - 4 > std::numeric_limits<std::uint32_t>::max()) return false;
        lengths.push_back(static_cast<std::uint32_t>(length - 4));
    }
    return true;
}

// Decoded lengths never fall, and no part is longer than a position can say.
bool runningRises(const std::vector<_AllBookInf>& r) {
    // A part's decoded length must fit in a signed 32-bit position.
    constexpr std::uint64_t kMaxPart = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::uint64_t previous = i == 0 ? 0 : r[i - 1].running;
        if (r[i].running < previous || r[i].running - previous > kMaxPart) return false;
    }
    return true;
}

}  // namespace

bool parseBookOffsets(std::string_view bytes, std::vector<_AllBookInf>& records) {
    records.clear();
    // The length must be a multiple of 48 bytes, three 16-byte records per book. Empty input
    // yields no records and returns true.
    if (bytes.size() % (3 * kBookOffsetRecordSize) != 0) return false;
    records.resize(bytes.size() / kBookOffsetRecordSize);
    LeReader r(bytes);
    for (auto& record : records) {
        record.offset = r.u64();
        record.running = r.u64();
    }
    return r.ok();
}

std::string bookOffsetBytes(const std::vector<_AllBookInf>& records) {
    std::string b;
    b.reserve(records.size() * kBookOffsetRecordSize);
    for (const auto& r : records) {
        appendU64(b, r.offset);
        appendU64(b, r.running);
    }
    return b;
}

int JoinedBookOffsets::RecordIndex(int book, int part) const {
    if (book < 1 || book > g_nAllBooks || part < 0 || part > 2) return -1;
    // For example, with 10 books in all, book 2 part 1 lies in block 2, at 2 * 10 + 1 = 21. The
    // long long product cannot overflow before the size check.
    const long long index = static_cast<long long>(blockOfPart(part)) * g_nAllBooks + book - 1;
    return index < static_cast<long long>(g_aAllBookInf.size()) ? static_cast<int>(index) : -1;
}

std::uint64_t JoinedBookOffsets::PartLength(int book, int part) const {
    const int r = RecordIndex(book, part);
    if (r < 0) return 0;
    // Running lengths are cumulative, so a part's length is the difference from the record before
    // it, and the first record is measured from 0.
    const std::uint64_t previous = r == 0 ? 0 : g_aAllBookInf[static_cast<std::size_t>(r - 1)].running;
    const std::uint64_t running = g_aAllBookInf[static_cast<std::size_t>(r)].running;
    return running >= previous ? running - previous : 0;
}

JoinResult joinBookOffsets(const std::vector<_AllBookInf>& library, std::uint64_t textLength,
                           const std::vector<_AllBookInf>& personal, std::uint64_t userTextLength,
                           JoinedBookOffsets& out) {
    out = {};
    // The count of books is capped so that all three blocks of records, and the sums below, still
    // fit in an int.
    if (library.size() % 3 != 0 || library.size() / 3 > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4))
        return JoinResult::LibraryDamaged;
    if (personal.size() % 3 != 0 || personal.size() / 3 > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4))
        return JoinResult::PersonalDamaged;
    const std::size_t l = library.size() / 3, u = personal.size() / 3;
    if (l + u > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4)) return JoinResult::PersonalDamaged;

    // The library's three blocks are measured as one run through its coded-text
    // file, the personal blocks each against the start of the next.
    std::vector<std::uint32_t> libraryLengths, personalLengths;
    libraryLengths.reserve(library.size());
    // runningRises checks the whole vector, so running lengths accumulate across all three blocks
    // rather than restarting at each block.
    if (!measure(library, 0, library.size(), textLength, libraryLengths) || !runningRises(library))
        return JoinResult::LibraryDamaged;
    // With no personal books this is skipped; that also avoids indexing personal[u] on an empty
    // table.
    if (u > 0) {
        if (!measure(personal, 0, u, personal[u].offset, personalLengths) ||
            !measure(personal, u, u, personal[2 * u].offset, personalLengths) ||
            !measure(personal, 2 * u, u, userTextLength, personalLengths) || !runningRises(personal))
            return JoinResult::PersonalDamaged;
    }

    out.g_nLibraryRecords = static_cast<int>(library.size());
    out.g_nLibraryBooks = static_cast<int>(l);
    out.g_nCollectionRecords = static_cast<int>(personal.size());
    out.g_nCollectionBooks = static_cast<int>(u);
    out.g_nAllRecords = out.g_nLibraryRecords + out.g_nCollectionRecords;
    out.g_nAllBooks = out.g_nLibraryBooks + out.g_nCollectionBooks;

    out.g_aAllBookInf.reserve(library.size() + personal.size());
    out.g_aAllBookInf2.reserve(library.size() + personal.size());
    // For example, with 2 library books and 1 personal book, each block holds library 1, library
    // 2, then personal 1, so the records of book 3 sit at indices 2, 5 and 8.
    for (std::size_t k = 0; k < 3; ++k) {
        const std::uint64_t base = out.g_anPartBase[k];
        for (std::size_t i = k * l; i < (k + 1) * l; ++i) {
            out.g_aAllBookInf.push_back({library[i].offset, library[i].running + base});
            out.g_aAllBookInf2.push_back(libraryLengths[i]);
        }
        // The library's unshifted running length at the end of block k. When there are no library
        // books, it carries the previous block's value forward.
        out.g_anPartEnd[k] = l > 0 ? library[(k + 1) * l - 1].running : (k > 0 ? out.g_anPartEnd[k - 1] : 0);
        if (u > 0) {
            // The next block's library records are raised by the personal total through block k.
            // Each joined running value is then the sum of all decoded parts before it, from both
            // collections, so PartLength stays correct across the seams.
            if (k < 2) out.g_anPartBase[k + 1] = personal[(k + 1) * u - 1].running;
            for (std::size_t i = k * u; i < (k + 1) * u; ++i) {
                out.g_aAllBookInf.push_back({personal[i].offset, personal[i].running + out.g_anPartEnd[k]});
                out.g_aAllBookInf2.push_back(personalLengths[i]);
            }
        }
    }
    return JoinResult::Ok;
}

}  // namespace vlm
