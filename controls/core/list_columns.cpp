/*
 * Lays out and resizes the report list's columns, keeping each Acol's left and right edges in step
 * with its width, with column 0 leftmost and higher indexes further right. layoutColumns places
 * every column from x = 0. recomputeEdges and fitColumnWidths rework only the columns from first
 * on, so columns before first keep the edges they had. columnAt hit-tests those edges, and
 * dragColumnBorder moves one column's left border.
 */
#include "controls/core/list_columns.h"

#include <cmath>

namespace vlm::controls {

int layoutColumns(std::vector<Acol>& columns, int rowHeight) {
    int x = 0, textColumns = 0;
    for (Acol& c : columns) {
        c.top = 0;
        c.left = x;
        x += c.width;
        c.right = x;
        c.bottom = rowHeight;
        // Columns of kind 5 or 6 still take their width here but are not counted as text columns.
        if (kindIsTextColumn(c.kind)) ++textColumns;
    }
    return textColumns;
}

void recomputeEdges(std::vector<Acol>& columns, int first) {
    int x = 0;
    // A negative first counts as 0; column first starts at x = 0 whatever the edges of the columns
    // before it hold.
    for (std::size_t c = static_cast<std::size_t>(first < 0 ? 0 : first); c < columns.size(); ++c) {
        columns[c].left = x;
        x += columns[c].width;
        columns[c].right = x;
    }
}

void fitColumnWidths(std::vector<Acol>& columns, int first, int clientWidth) {
    const int count = static_cast<int>(columns.size());
    if (first < 0) first = 0;
    if (first >= count) return;
    const int W = clientWidth;
    long long S = 0;
    for (int c = first; c < count; ++c) S += columns[static_cast<std::size_t>(c)].width;
    if (S == W) {
        recomputeEdges(columns, first);
        return;
    }
    // Widths are assigned from the last column leftwards, each column's right edge being the
    // previous column's left, so the last column always ends at clientWidth.
    int x = W;
    for (int c = count - 1; c >= first; --c) {
        Acol& col = columns[static_cast<std::size_t>(c)];
        int w;
        if (S > 0) {
            // Each width scales by W/S. Example: widths 100 and 200 with W = 600 give S = 300; the
            // last becomes 400 and the first 200.
            const float quotient = static_cast<float>(static_cast<double>(col.width) * W / static_cast<double>(S));
            w = static_cast<int>(std::ceil(quotient));
            if (w < 5) w = 5;
            if (S < W && w == col.width) w = col.width + 1;
        } else {
            // With a zero total, every column gets W divided by the number of all columns, not
            // only those from first on.
            w = W / count;
        }
        // The first shown column takes whatever space is left when that is more than its scaled
        // width; it is never shrunk here.
        if (c == first && x > w) w = x;
        col.right = x;
        col.width = w;
        x -= w;
        col.left = x;
    }
}

int columnAt(const std::vector<Acol>& columns, int x) {
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].width > 0 && x >= columns[c].left && x < columns[c].right) return static_cast<int>(c);
    return -1;
}

int dragColumnBorder(std::vector<Acol>& columns, int first, int d, int dragX) {
    if (d < 0 || d >= static_cast<int>(columns.size())) return 0;
    Acol& col = columns[static_cast<std::size_t>(d)];
    if (dragX > col.right - 5) dragX = col.right - 5;
    // A positive delta widens column d while its right edge stays put; columns first..d-1 move
    // left by the same amount.
    const int delta = col.left - dragX;
    col.left = dragX;
    col.width += delta;
    for (int c = d - 1; c >= first; --c) {
        columns[static_cast<std::size_t>(c)].left -= delta;
        columns[static_cast<std::size_t>(c)].right -= delta;
    }
    return delta;
}

}  // namespace vlm::controls
