#pragma once
// Drawing shaped runs with QPainter as glyph runs of their own face.
#include "platform/script/shape.h"
#include "platform/script/status.h"

#include <QPointF>
#include <QRect>

class QPainter;

namespace vlm {

// Output options of the drawing calls.
constexpr unsigned kEtoOpaque = 2;   // fill the rectangle with the painter's background first
constexpr unsigned kEtoClipped = 4;  // clip to the rectangle

// Draws the run with its left end at origin on the baseline, in the pen's colour.
ScriptStatus ScriptTextOut(QPainter& painter, QPointF origin, unsigned options, const QRect& rect,
                           const ShapedText& shaped);

}  // namespace vlm
