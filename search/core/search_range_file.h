#pragma once
// The search range file ("F5008", data-file entry 92): the intervals of the
// frame's search range and the choices of the range pages they were built
// from, each block led by its count. Little-endian, no header, no terminators.
#include <cstdint>
#include <string>
#include <vector>

namespace vlm::search {

// One 20-byte interval: u32 unit, u64 first and u64 last position.
struct SearchRangeInterval {
    static constexpr std::size_t kSize = 20;
    std::uint32_t unit = 0;
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    bool operator==(const SearchRangeInterval&) const = default;
};

// A book chosen on the range books page: its list row and the characters
// '0', '1' or '2' of its footnotes and commentary choices.
struct RangeBook {
    std::uint32_t row = 0;
    char footnotes = '0';
    char commentary = '0';
    bool operator==(const RangeBook&) const = default;
};

// A named range or a card range: start 0 is the unit's start, end 0 its end.
struct RangeOther {
    std::string name;  // program 8-bit code
    std::uint32_t unit = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    bool operator==(const RangeOther&) const = default;
};

struct SearchRangeState {
    std::vector<SearchRangeInterval> m_aSearchRange;
    std::vector<RangeBook> g_aRangeBooks;
    std::uint32_t g_nRangeBeliefs = 0;
    std::vector<RangeOther> g_aRangeOthers;  // the named ranges first, then the card ranges
    bool operator==(const SearchRangeState&) const = default;
};

std::string searchRangeFileBytes(const SearchRangeState& s);

enum class SearchRangeParse { Read, Damaged };

// A count that does not fit the bytes left, a choice character other than
// '0'-'2', a short file or bytes after the last block make the file damaged;
// then s is left as it was.
SearchRangeParse parseSearchRangeFile(const std::string& bytes, SearchRangeState& s);

// Whether every interval lies inside its unit (unitEnds[u - 1] is the
// exclusive end of unit u): a range read without a stamp that does not was
// made from other data.
bool intervalsInsideUnits(const SearchRangeState& s, const std::vector<std::uint64_t>& unitEnds);

}  // namespace vlm::search
