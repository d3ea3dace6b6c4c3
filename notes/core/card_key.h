#pragma once
// The key of a note card: "b%06d%07d%01d%07d%07d" with the book, the
// position value in the main text, the part, and the selection's start and
// end in that part. Tree node files keep exactly 29 key characters, so a
// value that does not fit its field is refused instead of lengthening the key.
#include <optional>
#include <string>
#include <string_view>

namespace vlm::notes {

struct CardKey {
    int book = 0;
    int positionValue = 0;
    int part = 0;
    int start = 0;
    int end = 0;
    bool operator==(const CardKey&) const = default;
};

inline constexpr std::size_t kCardKeyLength = 29;

// Nothing when a value is negative or wider than its field.
std::optional<std::string> formatCardKey(const CardKey& key);

// Reads the fields by position; nothing when the text is shorter than a key,
// does not start with 'b' or holds a non-digit in a field.
std::optional<CardKey> parseCardKey(std::string_view text);

}  // namespace vlm::notes
