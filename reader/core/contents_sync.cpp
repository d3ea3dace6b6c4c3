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
    const int m = static_cast<int>(positions.size());
    if (m == 0) return -1;
    const auto after = std::find_if(positions.begin(), positions.end(), [caret](int p) { return p > caret; });
    const int i = static_cast<int>(after - positions.begin());
    const int j = std::max(i - 1, 0);
    int k = j;
    while (k > 0 && positions[static_cast<std::size_t>(k)] >= caret) --k;
    if (selectedRow > j || selectedRow < k) return k;
    return -1;
}

}  // namespace vlm::reader
