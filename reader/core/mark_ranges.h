#pragma once
// The ranges that card and search-hit marks cover in the text of a book
// view. The text is UTF-16 in which 0 stands for a character whose page is
// not decoded yet.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::reader {

struct MarkRange {
    int start = 0;
    int count = 0;
    bool operator==(const MarkRange&) const = default;
};

// The ranges of the cards among keys that belong to (book, part) and start
// in [from, to), in the keys' order. Keys that do not read as card keys are
// skipped; a range is cut to the text, and a card whose end is not after its
// start marks nothing.
std::vector<MarkRange> cardRanges(const std::vector<std::string>& keys, int book, int part, int from, int to,
                                  int textLength);

// The end (exclusive) of the mark of a hit at p: the word up to the next
// blank or line end, with that one separator, never the last character of
// the text. The page at p is decoded first when its character there is 0
// (decodePageAt may be empty); the scan stops at a character that is still
// 0, so a word at the end of a page whose next page is not decoded is
// marked alone.
int hitMarkEnd(std::u16string_view text, int p, const std::function<void(int position)>& decodePageAt);

}  // namespace vlm::reader
