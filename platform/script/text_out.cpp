/*
 * Draws one shaped run through QPainter, walking its glyphs left to right with a running pen x
 * from the origin and grouping consecutive glyphs of the same face into one QGlyphRun. Painter
 * state is saved before clipping and filling and restored at the end, so the caller's clip and
 * state survive the call.
 */
#include "platform/script/text_out.h"

#include <QGlyphRun>
#include <QPainter>

namespace vlm {

ScriptStatus ScriptTextOut(QPainter& painter, QPointF origin, unsigned options, const QRect& rect,
                           const ShapedText& shaped) {
    const int glyphs = shaped.glyphCount();
    // Advances and offsets must match the glyph count, and the run needs a face; otherwise nothing
    // is drawn.
    if (!shaped.font || static_cast<int>(shaped.advances.size()) != glyphs ||
        static_cast<int>(shaped.offsets.size()) != glyphs)
        return ScriptStatus::InvalidArgument;
    painter.save();
    if (options & kEtoClipped) painter.setClipRect(rect, Qt::IntersectClip);
    if (options & kEtoOpaque) painter.fillRect(rect, painter.background().color());

    // One glyph run per face: the clusters the run's face lacks come from others.
    QList<quint32> indexes;
    QList<QPointF> positions;
    const ScriptFont* face = nullptr;
    auto flush = [&] {
        if (!indexes.isEmpty() && face) {
            QGlyphRun run;
            run.setRawFont(face->rawFont());
            run.setGlyphIndexes(indexes);
            run.setPositions(positions);
            painter.drawGlyphRun(origin, run);
        }
        indexes.clear();
        positions.clear();
    };
    qreal x = 0;
    for (int k = 0; k < glyphs; ++k) {
        // Reversed glyphs are visited from the end so x still grows left to right: with 3 glyphs,
        // k = 0, 1, 2 visits 2, 1, 0.
        const int g = shaped.analysis.glyphsReversed() ? glyphs - 1 - k : k;
        const auto u = static_cast<std::size_t>(g);
        const ScriptFont* glyphFace = shaped.otherFaces.empty() ? shaped.font.get() : shaped.faceOf(g).get();
        if (glyphFace != face) {
            flush();
            face = glyphFace;
        }
        // Only a zero-width glyph with index 0 and no advance is left out; every other glyph is
        // drawn at its pen x plus its offset.
        if (!shaped.attributes[u].zeroWidth || shaped.glyphs[u] != 0 || shaped.advances[u] != 0) {
            indexes.push_back(shaped.glyphs[u]);
            positions.push_back(QPointF(x, 0) + shaped.offsets[u]);
        }
        x += shaped.advances[u];
    }
    // The loop flushes only when the face changes, so the last face's glyphs are drawn here.
    flush();
    painter.restore();
    return ScriptStatus::Ok;
}

}  // namespace vlm
