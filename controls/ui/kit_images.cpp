/*
 * Draws the kit's four button images into 16-pixel pixmaps on demand, each call painting a fresh
 * one.
 */
#include "controls/ui/kit_images.h"

#include <QPainter>
#include <QPainterPath>

namespace vlm::controls {

QPixmap buttonImage(int index) {
    if (index < 0 || index > 3) return {};
    QPixmap pixmap(16, 16);
    // A new pixmap's content is undefined, so it is cleared to transparent before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Antialiasing smooths the diagonal strokes of the tick and cross.
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: {  // tick
        p.setPen(QPen(QColor(0x1E, 0x8C, 0x2F), 2.5));
        QPainterPath path;
        path.moveTo(3, 8.5);
        path.lineTo(6.5, 12);
        path.lineTo(13, 4);
        p.drawPath(path);
        break;
    }
    case 1:  // cross
        p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2.5));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
        break;
    case 2:  // question mark in a disc
        p.setBrush(QColor(0x20, 0x60, 0xC0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 14, 14);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8, QFont::Bold));
        p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    // Index 3 reaches this branch, since the guard above removed everything outside 0 to 3.
    default:  // stop square
        p.setBrush(QColor(0xC0, 0x20, 0x20));
        p.setPen(Qt::NoPen);
        p.drawRect(3, 3, 10, 10);
        break;
    }
    return pixmap;
}

}  // namespace vlm::controls
