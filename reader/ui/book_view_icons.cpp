#include "reader/ui/book_view_icons.h"

#include <QPainter>

#include <map>

namespace vlm::reader {

namespace {

QPixmap drawIcon(int image) {
    QPixmap p(kBookIconSize, kBookIconSize);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    switch (image) {
    case kCommentIcon:
        // A folded note.
        g.setPen(QColor(120, 90, 0));
        g.setBrush(QColor(255, 220, 80));
        g.drawPolygon(QPolygon({{2, 1}, {11, 1}, {14, 4}, {14, 14}, {2, 14}}));
        g.drawLine(4, 6, 12, 6);
        g.drawLine(4, 9, 12, 9);
        g.drawLine(4, 12, 9, 12);
        break;
    case kCommentaryIcon:
    case kFootnoteIcon: {
        // A round mark, blue for commentary, green for footnotes.
        const QColor fill = image == kCommentaryIcon ? QColor(60, 110, 200) : QColor(40, 150, 80);
        g.setPen(fill.darker(140));
        g.setBrush(fill);
        g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        g.setPen(Qt::white);
        g.drawLine(5, 8, 11, 8);
        if (image == kCommentaryIcon) g.drawLine(8, 5, 8, 11);
        break;
    }
    default: break;
    }
    return p;
}

}  // namespace

const QPixmap& bookViewIcon(int image) {
    // Never freed: a pixmap destroyed after the application object would touch a GUI that is gone.
    static auto* icons = new std::map<int, QPixmap>;
    auto it = icons->find(image);
    if (it == icons->end()) it = icons->emplace(image, drawIcon(image)).first;
    return it->second;
}

}  // namespace vlm::reader
