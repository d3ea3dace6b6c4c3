/*
 * Measures how far ink reaches past a line's advance box. Each run's glyphs are walked left to
 * right from run.x, and the extent starts as the box from 0 to the line width and grows by each
 * glyph's bounding box. Runs without a font, or whose advances or offsets do not match the glyph
 * count, are skipped.
 */
#include "platform/script/ink_extent.h"

#include "platform/script/font.h"

#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace vlm {

InkOverhang ScriptStringInkOverhang(const ScriptStringAnalysis& analysis) {
    qreal inkLeft = 0, inkRight = analysis.width();
    for (const auto& run : analysis.runs()) {
        const ShapedText& shaped = run.shaped;
        const int glyphs = shaped.glyphCount();
        if (!shaped.font || static_cast<int>(shaped.advances.size()) != glyphs ||
            static_cast<int>(shaped.offsets.size()) != glyphs)
            continue;
        // Glyphs stand as the drawing puts them (text_out.cpp).
        qreal x = run.x;
        for (int k = 0; k < glyphs; ++k) {
            // Glyphs of reversed runs are stored right to left, so they are walked backwards to
            // keep x growing from run.x.
            const int g = shaped.analysis.glyphsReversed() ? glyphs - 1 - k : k;
            const auto u = static_cast<std::size_t>(g);
            const QRectF box = shaped.faceOf(g)->rawFont().boundingRect(shaped.glyphs[u]);
            if (!box.isEmpty()) {
                const qreal left = x + shaped.offsets[u].x() + box.left();
                inkLeft = std::min(inkLeft, left);
                inkRight = std::max(inkRight, left + box.width());
            }
            x += shaped.advances[u];
        }
    }
    // Rounded up to whole pixels, with 1e-6 taken off first so float noise adds no pixel: ink
    // reaching 2.0000001 left of 0 gives 2, not 3. With no overhang, -1e-6 rounds up to 0.
    return {static_cast<int>(std::ceil(-inkLeft - 1e-6)),
            static_cast<int>(std::ceil(inkRight - analysis.width() - 1e-6))};
}

}  // namespace vlm
