/*
 * Turns a CardKey into its fixed 29-character text and back. Formatting checks every field against
 * its width first, so the padded fields always add up to exactly 28 digits after the 'b'. Parsing
 * reads the same offsets back.
 */
#include "notes/core/card_key.h"

namespace vlm::notes {

namespace {

// A value fits when it is below ten to the power of width: for width 6, 999999 fits and 1000000
// does not.
bool fits(int value, int width) {
    if (value < 0) return false;
    long long limit = 1;
    for (int i = 0; i < width; ++i) limit *= 10;
    return value < limit;
}

void appendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    // fits was checked first, so the digits never outnumber width and the count of zeros cannot
    // wrap around.
    out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// There is no bounds check here. parseCardKey has already checked that the text holds at least
// kCardKeyLength characters, and the last field ends at offset 29.
std::optional<int> field(std::string_view text, std::size_t at, std::size_t width) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::string> formatCardKey(const CardKey& key) {
    if (!fits(key.book, 6) || !fits(key.positionValue, 7) || !fits(key.part, 1) || !fits(key.start, 7) ||
        !fits(key.end, 7))
        return std::nullopt;
    std::string out = "b";
    appendPadded(out, key.book, 6);
    appendPadded(out, key.positionValue, 7);
    appendPadded(out, key.part, 1);
    appendPadded(out, key.start, 7);
    appendPadded(out, key.end, 7);
    return out;
}

std::optional<CardKey> parseCardKey(std::string_view text) {
    // Text longer than a key is accepted, and only its first 29 characters are read.
    if (text.size() < kCardKeyLength || text[0] != 'b') return std::nullopt;
    const auto book = field(text, 1, 6), position = field(text, 7, 7), part = field(text, 14, 1),
               start = field(text, 15, 7), end = field(text, 22, 7);
    if (!book || !position || !part || !start || !end) return std::nullopt;
    return CardKey{*book, *position, *part, *start, *end};
}

}  // namespace vlm::notes
