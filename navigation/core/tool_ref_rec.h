#pragma once
// One reference of a reference tool (17 bytes): the item's key, the 0-based
// program-wide book, the referenced text [start, end) and its part (0 main
// text, 1 commentary, 2 footnotes). Shared by the tools file (sorted by key)
// and the tools-book file (sorted by book).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vlm::nav {

struct ToolRefRec {
    std::int32_t key = 0;
    std::int32_t book = 0;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::uint8_t part = 0;
    bool operator==(const ToolRefRec&) const = default;
};

inline constexpr std::size_t kToolRefRecSize = 17;
inline constexpr int kToolKinds = 8;

// bytes holds at least kToolRefRecSize bytes.
ToolRefRec parseToolRefRec(std::string_view bytes);
void appendToolRefRec(std::string& out, const ToolRefRec& r);

}  // namespace vlm::nav
