/*
 * Collects the help index rows whose plain range holds a hit position. It stores them as
 * little-endian u32 words, count first, and reads them back only when the size matches the count
 * exactly.
 */
#include "options/core/found_topics.h"

#include "app/core/help_topic_key.h"

#include <algorithm>

namespace vlm::options {

void AddFoundTopicAt(const std::vector<std::string>& indexKeys, int position, std::vector<std::uint32_t>& found) {
    for (std::size_t row = 0; row < indexKeys.size(); ++row) {
        const auto range = PlainRange(indexKeys[row]);
        // The range is open at the start and closed at the end: with 10 to 20, position 10 is out
        // and 20 is in. Keys with no plain range are skipped.
        if (!range || !(range->start < position && position <= range->end)) continue;
        const auto r = static_cast<std::uint32_t>(row);
        // A row already found is not added again, so rows keep the order in which they were first
        // found.
        if (std::find(found.begin(), found.end(), r) == found.end()) found.push_back(r);
    }
}

std::string FoundTopicsBytes(const std::vector<std::uint32_t>& found) {
    std::string out;
    const auto put = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(static_cast<std::uint32_t>(found.size()));
    for (const std::uint32_t r : found) put(r);
    return out;
}

std::optional<std::vector<std::uint32_t>> ReadFoundTopics(const std::string& bytes) {
    const auto get = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        return v;
    };
    // Fewer than four bytes means there is no count, so the file is refused.
    if (bytes.size() < 4) return std::nullopt;
    const std::uint32_t n = get(0);
    // The size must be exactly 4 + 4 × count: 12 bytes with count 2 pass, while 13 bytes or count
    // 3 fail.
    if ((bytes.size() - 4) / 4 != n || (bytes.size() - 4) % 4 != 0) return std::nullopt;
    std::vector<std::uint32_t> rows(n);
    for (std::uint32_t i = 0; i < n; ++i) rows[i] = get(4 + 4 * static_cast<std::size_t>(i));
    return rows;
}

}  // namespace vlm::options
