#pragma once
// Search-range intervals (20 bytes each: u32 unit, u64 first and u64 last
// position, both inside the unit) and their preparation before a search.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::search {

inline constexpr std::size_t kRangeIntervalSize = 20;

struct tarray {
    std::uint32_t unit = 0;  // 1-based
    std::uint64_t first = 0;
    std::uint64_t last = 0;  // the interval's last position, included
    bool operator==(const tarray&) const = default;
};

std::string rangeIntervalBytes(const std::vector<tarray>& intervals);
// Whole intervals only: a short tail is left out.
std::vector<tarray> parseRangeIntervals(std::string_view bytes);

// unitEnds[u - 1] is the exclusive end of unit u in the combined space.
// Each interval is clamped to its unit (an interval of no unit, or that
// misses its unit, is left out), the intervals are sorted by first then last
// position, and overlapping intervals of one unit are merged.
std::vector<tarray> prepareSearchRange(std::vector<tarray> intervals, const std::vector<std::uint64_t>& unitEnds);

// The interval of a whole unit.
tarray wholeUnit(std::uint32_t unit, const std::vector<std::uint64_t>& unitEnds);

}  // namespace vlm::search
