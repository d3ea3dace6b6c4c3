#include "platform/script/caret_stops.h"

#include <algorithm>
#include <limits>

namespace vlm {

qreal runWidth(const ShapedText& shaped) {
    qreal width = 0;
    for (const qreal advance : shaped.advances) width += advance;
    return width;
}

namespace {

// Some faces draw a ligature (lam-alef) as one wide glyph and one of no width
// in clusters of their own: the letters then share the wide one's extent.
void shareWithZeroWidthLetters(std::vector<CaretStop>& stops, bool rtl) {
    const std::size_t n = stops.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j < n && stops[j].right - stops[j].left <= 0) ++j;  // leading letters of no width
        if (j == n) break;
        std::size_t end = j + 1;
        while (end < n && stops[end].right - stops[end].left <= 0) ++end;
        if (end - i > 1) {
            const qreal lo = stops[j].left, hi = stops[j].right;
            const qreal share = (hi - lo) / static_cast<qreal>(end - i);
            for (std::size_t k = i; k < end; ++k) {
                const qreal offset = share * static_cast<qreal>(k - i);
                stops[k].left = rtl ? hi - offset - share : lo + offset;
                stops[k].right = stops[k].left + share;
            }
        }
        i = end;
    }
}

}  // namespace

std::vector<CaretStop> caretStops(const ShapedText& shaped) {
    const int chars = shaped.charCount();
    const int glyphs = shaped.glyphCount();
    if (chars == 0 || glyphs == 0 || static_cast<int>(shaped.advances.size()) != glyphs ||
        static_cast<int>(shaped.attributes.size()) != glyphs || static_cast<int>(shaped.caretStop.size()) != chars)
        return {};
    for (const int g : shaped.clusterMap)
        if (g < 0 || g >= glyphs) return {};

    // Left edge of every glyph, walking the glyphs from the left.
    std::vector<qreal> left(static_cast<std::size_t>(glyphs));
    qreal x = 0;
    for (int k = 0; k < glyphs; ++k) {
        const int g = shaped.analysis.glyphsReversed() ? glyphs - 1 - k : k;
        left[static_cast<std::size_t>(g)] = x;
        x += shaped.advances[static_cast<std::size_t>(g)];
    }

    std::vector<CaretStop> stops;
    stops.reserve(static_cast<std::size_t>(chars));
    for (int c = 0; c < chars;) {
        const int glyph = shaped.clusterMap[static_cast<std::size_t>(c)];
        int end = c + 1;
        while (end < chars && shaped.clusterMap[static_cast<std::size_t>(end)] == glyph) ++end;
        // The cluster's glyphs run from its first glyph to the next cluster start.
        qreal lo = std::numeric_limits<qreal>::max(), hi = std::numeric_limits<qreal>::lowest();
        for (int g = glyph; g < glyphs && (g == glyph || !shaped.attributes[static_cast<std::size_t>(g)].clusterStart);
             ++g) {
            lo = std::min(lo, left[static_cast<std::size_t>(g)]);
            hi = std::max(hi, left[static_cast<std::size_t>(g)] + shaped.advances[static_cast<std::size_t>(g)]);
        }
        int stopCount = 0;  // letters of the cluster a caret may stand before
        for (int k = c; k < end; ++k)
            if (k == c || shaped.caretStop[static_cast<std::size_t>(k)]) ++stopCount;
        const bool invisible = hi - lo <= 0 && !shaped.caretStop[static_cast<std::size_t>(c)];
        if (invisible && !stops.empty()) {
            // A cluster of joiners only: it goes with the letter before it.
            stops.back().charCount += end - c;
            c = end;
            continue;
        }
        const qreal share = (hi - lo) / static_cast<qreal>(stopCount);
        int s = 0;
        for (int k = c; k < end; ++s) {
            CaretStop stop;
            stop.firstChar = k;
            ++k;
            while (k < end && !shaped.caretStop[static_cast<std::size_t>(k)]) ++k;
            stop.charCount = k - stop.firstChar;
            if (shaped.analysis.rtl()) {
                stop.right = hi - share * static_cast<qreal>(s);
                stop.left = stop.right - share;
            } else {
                stop.left = lo + share * static_cast<qreal>(s);
                stop.right = stop.left + share;
            }
            stops.push_back(stop);
        }
        c = end;
    }
    shareWithZeroWidthLetters(stops, shaped.analysis.rtl());
    return stops;
}

}  // namespace vlm
