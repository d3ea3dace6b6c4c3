/*
 * Converts search-range intervals to and from their 20-byte little-endian form and prepares them
 * for a search. Unit bounds come from a vector of exclusive unit ends, unit u starting where unit
 * u-1 ends. Preparation clamps each interval to its unit, drops those left empty, sorts by first
 * then last position, and merges overlapping intervals of one unit.
 */
#include "search/core/search_range.h"

#include "platform/le_bytes.h"

#include <algorithm>

namespace vlm::search {
namespace {

std::uint64_t unitStart(std::uint32_t unit, const std::vector<std::uint64_t>& ends) {
    // With ends {100, 250}, unit 1 spans 0..99 and unit 2 spans 100..249.
    return unit <= 1 ? 0 : ends[unit - 2];
}

}  // namespace

std::string rangeIntervalBytes(const std::vector<tarray>& intervals) {
    std::string b;
    for (const auto& t : intervals) {
        appendU32(b, t.unit);
        appendU64(b, t.first);
        appendU64(b, t.last);
    }
    return b;
}

std::vector<tarray> parseRangeIntervals(std::string_view b) {
    std::vector<tarray> out;
    LeReader in(b);
    while (in.remaining() >= kRangeIntervalSize) {
        tarray t;
        t.unit = in.u32();
        t.first = in.u64();
        t.last = in.u64();
        out.push_back(t);
    }
    return out;
}

tarray wholeUnit(std::uint32_t unit, const std::vector<std::uint64_t>& ends) {
    // ends is indexed unchecked, so unit must lie between 1 and ends.size().
    return {unit, unitStart(unit, ends), ends[unit - 1] - 1};
}

std::vector<tarray> prepareSearchRange(std::vector<tarray> intervals, const std::vector<std::uint64_t>& ends) {
    std::erase_if(intervals, [&](tarray& t) {
        // Unit 0 and units past the last end name no unit.
        if (t.unit == 0 || t.unit > ends.size()) return true;
        const std::uint64_t start = unitStart(t.unit, ends), end = ends[t.unit - 1];
        // A unit whose end is not past its start is empty.
        if (end <= start) return true;
        t.first = std::max(t.first, start);
        t.last = std::min(t.last, end - 1);
        return t.first > t.last;
    });
    std::stable_sort(intervals.begin(), intervals.end(),
                     [](const tarray& a, const tarray& b) { return a.first != b.first ? a.first < b.first : a.last < b.last; });
    std::vector<tarray> merged;
    for (const auto& t : intervals) {
        // Merged only when the unit is the same and they overlap: [10,20] and [15,30] give
        // [10,30], while [10,20] and [21,30] stay apart.
        if (!merged.empty() && merged.back().unit == t.unit && t.first <= merged.back().last)
            merged.back().last = std::max(merged.back().last, t.last);
        else
            merged.push_back(t);
    }
    return merged;
}

}  // namespace vlm::search
