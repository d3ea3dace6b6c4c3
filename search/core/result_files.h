#pragma once
// The result file (a 16-byte header, then 21-byte records, one per statement
// and unit with hits) and the hit-position file (u32 positions relative to
// their unit, in record order) a search run leaves behind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::search {

inline constexpr std::size_t kResultHeaderSize = 16;
inline constexpr std::size_t kSearchHitRecSize = 21;

struct SearchResultHeader {
    float elapsedSeconds = 0;
    std::uint32_t reserved = 0;
    std::uint32_t hits = 0;
    std::uint32_t books = 0;
};

struct SearchHitRec {
    std::uint32_t unit = 0;  // 1-based
    std::uint32_t hits = 0;
    std::uint32_t statement = 0;
    std::uint32_t positionsPerHit = 1;
    std::uint32_t offset = 0;  // bytes into the hit-position file
    bool operator==(const SearchHitRec&) const = default;
};

struct SearchResult {
    SearchResultHeader header;
    std::vector<SearchHitRec> records;
};

std::string resultHeaderBytes(const SearchResultHeader& header);
std::string hitRecordBytes(const std::vector<SearchHitRec>& records);

// nullopt when the file is shorter than its header or a record's positions
// reach past the end of a hit-position file of positionBytes bytes.
std::optional<SearchResult> parseResultFile(std::string_view bytes, std::uint64_t positionBytes);

}  // namespace vlm::search
