/*
 * Turns a window placement into ten comma-separated decimal numbers and back. parseWindowPos reads
 * them in order with scanNumber, the first two unsigned and the rest signed. A comma must come
 * directly after each number before the tenth. The placement is built only when all ten numbers
 * are read.
 */
#include "frame/core/window_pos_text.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

namespace vlm::frame {
namespace {

// One number as %u or %d reads it: blanks, an optional sign, digits. %u takes
// a minus too and wraps; a value beyond 32 bits is refused rather than
// guessed at.
bool scanNumber(const std::string& t, std::size_t& at, bool isUnsigned, std::int64_t& out) {
    while (at < t.size() && std::isspace(static_cast<unsigned char>(t[at]))) ++at;
    bool negative = false;
    // The sign is taken here because from_chars into an unsigned type accepts no sign.
    if (at < t.size() && (t[at] == '+' || t[at] == '-')) negative = t[at++] == '-';
    std::uint64_t magnitude = 0;
    const char* first = t.data() + at;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), magnitude);
    if (ec != std::errc() || end == first) return false;
    at += static_cast<std::size_t>(end - first);
    // A negative signed value may reach one more, so -2147483648 fits. An unsigned value may reach
    // 4294967295.
    const std::uint64_t limit = isUnsigned ? std::numeric_limits<std::uint32_t>::max()
                                           : static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    // A negative unsigned value stays negative here and wraps in the cast in parseWindowPos: "-1"
    // becomes 4294967295.
    out = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

}  // namespace

std::string formatWindowPos(const WindowPlacement& p) {
    return std::to_string(p.flags) + ',' + std::to_string(p.showCmd) + ',' + std::to_string(p.minX) + ',' +
           std::to_string(p.minY) + ',' + std::to_string(p.maxX) + ',' + std::to_string(p.maxY) + ',' +
           std::to_string(p.left) + ',' + std::to_string(p.top) + ',' + std::to_string(p.right) + ',' +
           std::to_string(p.bottom);
}

std::optional<WindowPlacement> parseWindowPos(const std::string& text) {
    std::int64_t v[10] = {};
    std::size_t at = 0;
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            // Blanks may come before a number but not before its comma.
            if (at >= text.size() || text[at] != ',') return std::nullopt;
            ++at;
        }
        if (!scanNumber(text, at, i < 2, v[i])) return std::nullopt;
    }
    WindowPlacement p;
    // The length is set whatever the text held.
    p.length = WindowPlacement::kSize;
    p.flags = static_cast<std::uint32_t>(v[0]);
    p.showCmd = static_cast<std::uint32_t>(v[1]);
    p.minX = static_cast<std::int32_t>(v[2]);
    p.minY = static_cast<std::int32_t>(v[3]);
    p.maxX = static_cast<std::int32_t>(v[4]);
    p.maxY = static_cast<std::int32_t>(v[5]);
    p.left = static_cast<std::int32_t>(v[6]);
    p.top = static_cast<std::int32_t>(v[7]);
    p.right = static_cast<std::int32_t>(v[8]);
    p.bottom = static_cast<std::int32_t>(v[9]);
    return p;
}

}  // namespace vlm::frame
