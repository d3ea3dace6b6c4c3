#include "platform/script/text_out.h"

#include <QGlyphRun>
#include <QPainter>

namespace vlm {

ScriptStatus ScriptTextOut(QPainter& painter, QPointF origin, unsigned options, const QRect& rect,
                           const ShapedText& shaped) {
    const int glyphs = shaped.glyphCount();
    if (!shaped.font || static_cast<int>(shaped.advances.size()) != glyphs ||
        static_cast<int>(shaped.offsets.size()) != glyphs)
        return ScriptStatus::InvalidArgument;
    painter.save();
    if (options & kEtoClipped) painter.setClipRect(rect, Qt::IntersectClip);
    if (options & kEtoOpaque) painter.fillRect(rect, painter.background().color());

    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(glyphs);
    positions.reserve(glyphs);
    qreal x = 0;
    for (int k = 0; k < glyphs; ++k) {
        const auto g = static_cast<std::size_t>(shaped.analysis.glyphsReversed() ? glyphs - 1 - k : k);
        if (!shaped.attributes[g].zeroWidth || shaped.glyphs[g] != 0 || shaped.advances[g] != 0) {
            indexes.push_back(shaped.glyphs[g]);
            positions.push_back(QPointF(x, 0) + shaped.offsets[g]);
        }
        x += shaped.advances[g];
    }
    QGlyphRun run;
    run.setRawFont(shaped.font->rawFont());
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(origin, run);
    painter.restore();
    return ScriptStatus::Ok;
}

}  // namespace vlm
