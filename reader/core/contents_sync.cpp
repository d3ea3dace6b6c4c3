#include "reader/core/contents_sync.h"

#include <algorithm>

namespace vlm::reader {

int entryMainPosition(const _Content& entry, const std::vector<PageRecord>& pages, int mainLength) {
    // Positions come from the book's files: never beyond the text.
    const int last = std::max(0, mainLength - 1);
    const PageValue v = decodePageValue(entry.page);
    if (v.kind == 0) return static_cast<int>(std::min<std::uint32_t>(entry.position, static_cast<std::uint32_t>(last)));
    const int count = static_cast<int>(pages.size());
    if (v.page >= count - 1) return last;
    const std::uint32_t next = pages[static_cast<std::size_t>(v.page) + 1].firstChar;
    return next == 0 ? 0 : static_cast<int>(std::min<std::uint32_t>(next - 1, static_cast<std::uint32_t>(last)));
}

int contentsSyncRow(const std::vector<int>& positions, int caret, int selectedRow) {
    if (positions.empty()) return -1;
    // The entry holding the caret is the last one starting at or before it,
    // as the page holding a place is: a caret at an entry's first character
    // stands in that entry, not in the one before it.
    const auto after = std::find_if(positions.begin(), positions.end(), [caret](int p) { return p > caret; });
    const int row = std::max(static_cast<int>(after - positions.begin()) - 1, 0);
    // Entries that start at the same character hold the caret alike: the one
    // the user chose among them stays.
    const int start = positions[static_cast<std::size_t>(row)];
    int first = row;
    while (first > 0 && positions[static_cast<std::size_t>(first) - 1] == start) --first;
    if (selectedRow >= first && selectedRow <= row) return -1;
    return row;
}

}  // namespace vlm::reader
