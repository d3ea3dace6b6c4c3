/*
 * Rewrites a search result's record and hit-position files for a changed book count. Each record's
 * unit is split into block and book under the old count. Records of books above libraryBooks, or
 * past the third block, are dropped. The rest are renumbered for newBooks, and their positions are
 * copied in record order into a fresh hit-position string. The header is copied, with its hit and
 * book totals written anew.
 */
#include "search/core/result_cleaning.h"

#include "platform/le_bytes.h"
#include "search/core/result_files.h"

#include <vector>

namespace vlm::search {

namespace {

void putU32(std::string& b, std::size_t at, std::uint32_t v) {
    // Writes v little-endian over four bytes already present at at; the string is not grown.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

ResultCleaning cleanResultFiles(std::string_view results, std::string_view positions, std::uint32_t oldBooks,
                                std::uint32_t libraryBooks, std::uint32_t newBooks, CleanedResult& out) {
    out = {};
    if (results.size() < kResultHeaderSize + kSearchHitRecSize) return ResultCleaning::NoRecords;
    // A new count below the library's would let renumbered units of different parts coincide.
    if (newBooks < libraryBooks) return ResultCleaning::Damaged;
    const auto parsed = parseResultFile(results, positions.size());
    if (!parsed) return ResultCleaning::Damaged;

    out.results.assign(results.substr(0, kResultHeaderSize));
    // bookSeen is indexed by 1-based book, so slot 0 stays unused.
    std::vector<bool> bookSeen(static_cast<std::size_t>(libraryBooks) + 1, false);
    std::uint32_t hits = 0, books = 0;
    for (std::size_t i = 0; i < parsed->records.size(); ++i) {
        const SearchHitRec& r = parsed->records[i];
        if (r.unit == 0 || oldBooks == 0) continue;
        // With oldBooks 10, unit 23 is block 2, book 3; with newBooks 8 it becomes 3 + 2 * 8 = 19.
        const std::uint32_t block = (r.unit - 1) / oldBooks;
        const std::uint32_t book = (r.unit - 1) % oldBooks + 1;
        // Units past the third block name no part of any book.
        if (block > 2 || book > libraryBooks) continue;
        std::string record(results.substr(kResultHeaderSize + i * kSearchHitRecSize, kSearchHitRecSize));
        // The record's positions span hits times positions per hit times 4 bytes, computed in 64
        // bits.
        const std::uint64_t length = static_cast<std::uint64_t>(r.hits) * r.positionsPerHit * 4;
        putU32(record, 0, book + block * newBooks);
        // The offset field at byte 17 is pointed into the new positions string, where the kept
        // records' positions lie back to back.
        putU32(record, 17, static_cast<std::uint32_t>(out.positions.size()));
        out.positions.append(positions.substr(r.offset, static_cast<std::size_t>(length)));
        out.results += record;
        hits += r.hits;
        if (!bookSeen[book]) bookSeen[book] = true, ++books;
        ++out.keptRecords;
    }
    // The totals count only the kept records, and each book is counted once whatever its part.
    putU32(out.results, 8, hits);
    putU32(out.results, 12, books);
    return ResultCleaning::Cleaned;
}

}  // namespace vlm::search
