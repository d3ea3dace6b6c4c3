/*
 * Writes and reads the result file: a 16-byte little-endian header, then 21-byte hit records.
 * parseResultFile takes the size of the hit-position file and rejects any record whose positions
 * would reach past its end, so later reads of those positions stay inside it.
 */
#include "search/core/result_files.h"

#include "platform/le_bytes.h"

#include <bit>

namespace vlm::search {
std::string resultHeaderBytes(const SearchResultHeader& h) {
    std::string b;
    // The float is stored as its raw bit pattern and read back with the reverse bit_cast.
    appendU32(b, std::bit_cast<std::uint32_t>(h.elapsedSeconds));
    appendU32(b, h.reserved);
    appendU32(b, h.hits);
    appendU32(b, h.books);
    return b;
}

std::string hitRecordBytes(const std::vector<SearchHitRec>& records) {
    std::string b;
    for (const auto& r : records) {
        appendU32(b, r.unit);
        // A zero byte after the unit gives 4 + 1 + 4 × 4 = 21 bytes per record.
        b.push_back('\0');
        appendU32(b, r.hits);
        appendU32(b, r.statement);
        appendU32(b, r.positionsPerHit);
        appendU32(b, r.offset);
    }
    return b;
}

std::optional<SearchResult> parseResultFile(std::string_view b, std::uint64_t positionBytes) {
    if (b.size() < kResultHeaderSize) return std::nullopt;
    SearchResult out;
    LeReader head(b);
    out.header.elapsedSeconds = std::bit_cast<float>(head.u32());
    out.header.reserved = head.u32();
    out.header.hits = head.u32();
    out.header.books = head.u32();
    // Trailing bytes short of a full record are ignored: 16 + 2 × 21 + 5 bytes gives two records.
    const std::size_t n = (b.size() - kResultHeaderSize) / kSearchHitRecSize;
    out.records.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kResultHeaderSize + i * kSearchHitRecSize;
        LeReader fields(b, at);
        SearchHitRec r;
        r.unit = fields.u32();
        fields.skip(1);  // the zero byte after the unit
        r.hits = fields.u32();
        r.statement = fields.u32();
        r.positionsPerHit = fields.u32();
        r.offset = fields.u32();
        // The product of two u32 values fits 64 bits; four times it may not.
        const std::uint64_t values = static_cast<std::uint64_t>(r.hits) * r.positionsPerHit;
        // Dividing the remaining bytes by 4, rather than multiplying values by 4, avoids overflow.
        // With positionBytes 100 and offset 92, two values fit: hits 1 with 2 per hit passes,
        // while 3 values fail.
        if (r.offset > positionBytes || values > (positionBytes - r.offset) / 4) return std::nullopt;
        out.records.push_back(r);
    }
    return out;
}

}  // namespace vlm::search
