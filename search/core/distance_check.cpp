/*
 * Lowers a distance by the ignored characters its span covers, using the map of the collection in
 * which the span's earlier end falls, and tests whether two positions share a unit by a search in
 * the sorted unit ends.
 */
#include "search/core/distance_check.h"

#include <algorithm>

namespace vlm::search {

std::int64_t DistanceCheck(std::int64_t d, std::uint64_t first, std::uint64_t second, const IgnoredCharacters& ig,
                           const InternalErrorReport& internalError) {
    if (first == second) return 0;
    if (second > first) {
        internalError(" mainfrm ", " (4479) ");
        return 0;
    }
    const IgnoredCharMap* map = ig.library;
    std::uint64_t back = 0;
    const auto& A = ig.layout.library;
    const auto& B = ig.layout.personal;
    if (ig.layout.hasPersonal) {
        // Blocks in combined order, with exclusive ends: library 0, personal 0,
        // library 1, personal 1, library 2, personal 2.
        const std::uint64_t starts[6] = {0, A[0], A[0] + B[0], A[1] + B[0], A[1] + B[1], A[2] + B[1]};
        // Subtracting the shift turns a combined position into one of its collection's own space:
        // with A {100,150,200} and B {50,70,90}, position 160 lies in library block 1, which
        // starts at 150, and becomes 110.
        const std::uint64_t shift[6] = {0, A[0], B[0], A[1], B[1], A[2]};
        int block = 0;
        for (int k = 1; k < 6; ++k)
            if (second >= starts[k]) block = k;
        back = shift[block];
        if (block % 2 == 1) map = ig.personal;
    }
    if (!map) return std::max<std::int64_t>(d, 0);
    const std::int64_t left = d - static_cast<std::int64_t>(map->countIgnored(second - back, first - back));
    return std::max<std::int64_t>(left, 0);
}

bool SameUnit(std::uint64_t a, std::uint64_t b, const std::vector<std::uint64_t>& unitEnds) {
    const std::uint64_t s = std::min(a, b), t = std::max(a, b);
    const auto unit = std::upper_bound(unitEnds.begin(), unitEnds.end(), s);
    // With ends {10, 25}, positions 10 and 24 share unit 2, while 9 and 10 do not, since an end is
    // exclusive. Positions at or past the last end share no unit.
    return unit != unitEnds.end() && t < *unit;
}

}  // namespace vlm::search
