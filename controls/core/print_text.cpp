/*
 * Prepares text for the printer: line ends made uniform as LF, and the page-number line split into
 * pieces that fit a width measured by the caller.
 */
#include "controls/core/print_text.h"

#include <algorithm>

namespace vlm::controls {

std::string NormalisePrintLineEnds(std::string text) {
    if (text.empty()) return text;
    // Appending LF first also settles a closing lone CR: "a\r" becomes "a\r\n", the CR is then
    // dropped and "a\n" remains.
    if (text.back() != '\n') text.push_back('\n');
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out.push_back(text[i]);
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            out.push_back('\n');
        }
    }
    return out;
}

std::string PageNumberText(const std::string& before, int page, const std::string& after) {
    return before + std::to_string(page) + after;
}

std::vector<std::string> BreakPageNumberText(const std::string& text, int width,
                                             const std::function<int(const std::string&)>& widthOf) {
    std::vector<std::string> pieces;
    std::string rest = text;
    while (!rest.empty()) {
        if (widthOf(rest) <= width) {
            pieces.push_back(rest);
            break;
        }
        // The longest prefix that fits, at least one character (widths grow
        // with the prefix, so halving finds what stepping back would).
        std::size_t low = 1, high = rest.size() - 1, n = 1;
        while (low <= high) {
            const std::size_t mid = low + (high - low) / 2;
            if (widthOf(rest.substr(0, mid)) <= width) {
                n = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        // Looks back from index n, the first character not taken, for a blank; cutting there moves
        // it to the next piece: "ab cd" with four characters fitting gives "ab" and " cd". A blank
        // at index 0 is never chosen.
        for (std::size_t k = std::min(n, rest.size() - 1); k >= 1; --k) {
            if (rest[k] == ' ') {
                n = k;
                break;
            }
        }
        pieces.push_back(rest.substr(0, n));
        rest.erase(0, n);
    }
    return pieces;
}

}  // namespace vlm::controls
