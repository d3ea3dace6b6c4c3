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

int contentsSyncRow(const std::vector<int>& positions, const std::vector<int>& rowParts, int part, int caret,
                    int selectedRow) {
    const int count = static_cast<int>(std::min(positions.size(), rowParts.size()));
    const auto at = [&](int row) { return positions[static_cast<std::size_t>(row)]; };
    const auto competes = [&](int row) { return row >= 0 && row < count && rowParts[static_cast<std::size_t>(row)] == part; };
    // Only the entries of the part that holds the caret compete: a commentary
    // entry stands at the end of its main-text page, which in the Quran is a
    // chapter's title page, and would take every verse of the chapter.
    std::vector<int> rows;
    for (int r = 0; r < count; ++r)
        if (competes(r)) rows.push_back(r);
    if (rows.empty()) return -1;
    if (selectedRow >= 0 && selectedRow < count && !competes(selectedRow) && at(selectedRow) == caret) return -1;
    // The entry holding the caret is the last one starting at or before it,
    // as the page holding a place is: a caret at an entry's first character
    // stands in that entry, not in the one before it.
    const auto after = std::find_if(rows.begin(), rows.end(), [&](int row) { return at(row) > caret; });
    const auto holder = after == rows.begin() ? after : after - 1;
    // Entries that start at the same character hold the caret alike: the one
    // the user chose among them stays.
    auto first = holder;
    while (first != rows.begin() && at(*(first - 1)) == at(*holder)) --first;
    if (competes(selectedRow) && selectedRow >= *first && selectedRow <= *holder) return -1;
    return *holder;
}

}  // namespace vlm::reader
