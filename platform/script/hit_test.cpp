/*
 * Answers caret queries for one run from the caret stops caretStops builds for it; each stop
 * covers charCount characters from firstChar and spans left to right. All three functions rebuild
 * the stops on every call and give InvalidArgument when there are none, and runWidth supplies the
 * edge used for positions outside the run.
 */
#include "platform/script/hit_test.h"

#include "platform/script/caret_stops.h"

namespace vlm {

ScriptStatus ScriptGetLogicalWidths(const ShapedText& shaped, std::vector<qreal>& widths) {
    widths.assign(static_cast<std::size_t>(shaped.charCount()), 0);
    const std::vector<CaretStop> stops = caretStops(shaped);
    if (stops.empty()) return ScriptStatus::InvalidArgument;
    // A stop's width goes to its first character; the other characters of a stop that covers
    // several keep 0.
    for (const CaretStop& stop : stops) widths[static_cast<std::size_t>(stop.firstChar)] = stop.right - stop.left;
    return ScriptStatus::Ok;
}

ScriptStatus ScriptCPtoX(int cp, bool trailing, const ShapedText& shaped, qreal& x) {
    x = 0;
    const std::vector<CaretStop> stops = caretStops(shaped);
    if (stops.empty()) return ScriptStatus::InvalidArgument;
    const bool rtl = shaped.analysis.rtl();
    const qreal width = runWidth(shaped);
    // Before the run means its start edge, which in a right-to-left run is its right side at
    // width.
    if (cp < 0) {
        x = rtl ? width : 0;
        return ScriptStatus::Ok;
    }
    if (cp >= shaped.charCount()) {
        x = rtl ? 0 : width;
        return ScriptStatus::Ok;
    }
    // The first stop whose range ends past cp is taken, which is cp's own stop when stops come in
    // increasing firstChar.
    for (const CaretStop& stop : stops) {
        if (cp >= stop.firstChar + stop.charCount) continue;
        // The right edge is chosen when exactly one of rtl and trailing holds; for example, the
        // leading edge in a right-to-left run is stop.right.
        x = (rtl != trailing) ? stop.right : stop.left;
        return ScriptStatus::Ok;
    }
    return ScriptStatus::InvalidArgument;
}

ScriptStatus ScriptXtoCP(qreal x, const ShapedText& shaped, int& cp, int& trailing) {
    cp = -1;
    trailing = 1;
    const std::vector<CaretStop> stops = caretStops(shaped);
    if (stops.empty()) return ScriptStatus::InvalidArgument;
    const bool rtl = shaped.analysis.rtl();
    const qreal width = runWidth(shaped);
    // In a right-to-left run the start is the right side, so x at or past width lies before the
    // start and negative x lies past the end.
    const bool beforeStart = rtl ? x >= width : x < 0;
    const bool afterEnd = rtl ? x < 0 : x >= width;
    if (beforeStart) return ScriptStatus::Ok;
    if (afterEnd) {
        cp = shaped.charCount();
        trailing = 0;
        return ScriptStatus::Ok;
    }
    // The stop holding x; in a gap (negative kerning or a mark wider than
    // its letter) the stop with the nearest edge.
    const CaretStop* best = nullptr;
    qreal bestDistance = 0;
    for (const CaretStop& stop : stops) {
        // Stops of zero or negative width cannot hold a caret and are skipped.
        if (stop.right <= stop.left) continue;
        // Distance to the nearest edge, 0 inside [left, right). The tiny addend makes x exactly at
        // a right edge lose to a stop starting there: with stops [0,10) and [10,20) and x = 10,
        // the first scores 1e-9 and the second 0, so the second wins and the loop stops.
        const qreal distance = x < stop.left ? stop.left - x : (x >= stop.right ? x - stop.right + 1e-9 : 0);
        if (!best || distance < bestDistance) {
            best = &stop;
            bestDistance = distance;
        }
        if (distance == 0) break;
    }
    // Every stop had no width, so the first stop is used.
    if (!best) best = &stops.front();
    const qreal middle = (best->left + best->right) / 2;
    // The trailing half is the right half in left-to-right runs and the left half in right-to-left
    // ones; trailing is then charCount, so cp + trailing lands after the whole stop.
    const bool inTrailingHalf = rtl ? x < middle : x >= middle;
    cp = best->firstChar;
    trailing = inTrailingHalf ? best->charCount : 0;
    return ScriptStatus::Ok;
}

}  // namespace vlm
