#pragma once
// The affix table (library entry 43): byte n (the entry width), u32 A (where
// the prefixes start), u32 B (where the suffixes start); (B - A) / n prefix
// entries and (length - B) / n suffix entries of n bytes, NUL-padded.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::search {

struct AffixTable {
    std::vector<std::string> prefixes;  // each up to its first NUL
    std::vector<std::string> suffixes;
    std::size_t width = 0;  // n
};

inline constexpr std::size_t kAffixTableHeader = 9;

// nullopt when the bytes do not fit the layout (width 0, A before the
// header, B before A or past the end).
std::optional<AffixTable> parseAffixTable(std::string_view bytes);

// The table of a file; nullopt when it cannot be read or is damaged.
std::optional<AffixTable> readAffixTable(const std::string& path);

}  // namespace vlm::search
