/*
 * Works out what text card marks and search-hit marks cover in a book view. cardRanges filters
 * card keys by book, part and start position and cuts each range to the text. hitMarkEnd finds
 * where a hit's word ends, decoding the page at the hit first when it is not yet decoded.
 */
#include "reader/core/mark_ranges.h"

#include "notes/core/card_key.h"

#include <algorithm>

namespace vlm::reader {

std::vector<MarkRange> cardRanges(const std::vector<std::string>& keys, int book, int part, int from, int to,
                                  int textLength) {
    std::vector<MarkRange> out;
    for (const std::string& text : keys) {
        const auto key = notes::parseCardKey(text);
        if (!key || key->book != book || key->part != part) continue;
        // Only the start is checked against [from, to), so a range may run past to.
        if (key->start < from || key->start >= to) continue;
        // Keys can come from files of other users: never beyond the text.
        const int end = std::min(key->end, textLength);
        if (end <= key->start) continue;
        out.push_back({key->start, end - key->start});
    }
    return out;
}

int hitMarkEnd(std::u16string_view text, int p, const std::function<void(int position)>& decodePageAt) {
    const int length = static_cast<int>(text.size());
    if (p < 0 || p >= length) return p;
    if (text[static_cast<std::size_t>(p)] == 0 && decodePageAt) decodePageAt(p);
    int end = p + 1;
    // The scan stops before the last character of the text.
    while (end < length - 1) {
        const char16_t c = text[static_cast<std::size_t>(end)];
        if (c == 0) return end;
        if (c == u' ' || c == u'\n') break;
        ++end;
    }
    // The separator is included unless it is the last character. For "ab cd" with p = 0, the scan
    // stops at the blank at 2, and the end is 3, covering "ab ".
    if (end < length - 1) ++end;
    return end;
}

}  // namespace vlm::reader
