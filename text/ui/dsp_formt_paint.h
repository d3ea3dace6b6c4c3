#pragma once
// Drawing the lines the engine laid out: each run through the one-line
// drawer in its style, the selection highlighted, and the caret.
#include <QRect>

class CDspFormt;
struct CTextline;
class QPainter;

namespace vlm::text {

// Fills rect with style 0's background unless the engine is transparent.
bool EraseBackground(CDspFormt& engine, QPainter& painter, const QRect& rect);
// Draws the laid-out lines that the last PrepareView showed.
void PaintLines(CDspFormt& engine, QPainter& painter);
// Draws one laid-out line where the layout put it (printing draws the
// lines that fit a page, not those a view shows).
void PaintLine(CDspFormt& engine, QPainter& painter, const CTextline& line);
// The caret as a thin bar at the engine's caret point.
void PaintCaret(const CDspFormt& engine, QPainter& painter);

}  // namespace vlm::text
