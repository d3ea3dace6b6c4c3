#pragma once
// The two tests every nearness decision uses: a distance less the ignored
// characters it spans, and whether two positions share a unit.
#include "app/core/internal_error_report.h"
#include "search/core/combined_positions.h"
#include "search/core/ignored_char_map.h"

#include <cstdint>
#include <vector>

namespace vlm::search {

struct IgnoredCharacters {
    CombinedLayout layout;
    const IgnoredCharMap* library = nullptr;
    const IgnoredCharMap* personal = nullptr;  // only with a personal collection
};

// d less the ignored characters in [second, first), never below 0. Second
// after first is a caller's fault: it goes to internalError, and 0.
std::int64_t DistanceCheck(std::int64_t d, std::uint64_t first, std::uint64_t second, const IgnoredCharacters& ignored,
                           const InternalErrorReport& internalError);

// unitEnds[u - 1]: the exclusive end of unit u.
bool SameUnit(std::uint64_t a, std::uint64_t b, const std::vector<std::uint64_t>& unitEnds);

}  // namespace vlm::search
