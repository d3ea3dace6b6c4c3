/*
 * Replaces how QMenu items are drawn and sized, leaving separators and all other elements to the
 * base style. drawControl fills the row, draws a tick for checked items in the bitmap column, and
 * reserves room for a submenu arrow. It then draws the caption through drawCaption: the command on
 * the reading side, and any shortcut after the tab on the other side. sizeFromContents measures
 * the same text with '&' removed and the tab widened, and adds the column, margins and arrow width
 * that drawControl uses.
 */
#include "controls/ui/color_menu_style.h"

#include "controls/core/control_services.h"
#include "text/ui/simp_line.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

namespace vlm::controls {

namespace {

void drawCaption(QPainter* painter, const QRect& rect, const QString& text, bool english) {
    // Only the first tab splits the text. Both parts are drawn in the same rectangle, with
    // opposite alignments.
    const int tab = text.indexOf(QLatin1Char('\t'));
    const std::string command = vlm::controls::toCode(tab < 0 ? text : text.left(tab));
    CSimpLine line(vlm::controls::host().share());
    line.m_bHotKey = true;
    line.m_nOutputOptions = 4;
    line.DrawText(painter, rect, command, english ? CSimpLine::AlignLeft : CSimpLine::AlignRight, true);
    if (tab >= 0) {
        const std::string shortcut = vlm::controls::toCode(text.mid(tab + 1));
        line.DrawText(painter, rect, shortcut, english ? CSimpLine::AlignRight : CSimpLine::AlignLeft, true);
    }
}

// A tick in the caption's colour: the style's own mark takes the palette's
// colours, which need not stand out on the menu's background.
void drawCheckMark(QPainter* painter, const QRect& column, const QColor& color) {
    // The tick is 10 pixels smaller than the column's shorter side and is not drawn below 6. For a
    // 24-wide, 28-high column the side is 14, and the pen is max(2, 14/6), about 2.33.
    const int side = std::min(column.width(), column.height()) - 10;
    if (side < 6) return;
    const QRectF box(column.center().x() - side / 2.0, column.center().y() - side / 2.0, side, side);
    QPainterPath tick;
    // The tick runs from the left edge 55% down, to the bottom at 38% across, and up to the
    // top-right corner.
    tick.moveTo(box.left(), box.top() + box.height() * 0.55);
    tick.lineTo(box.left() + box.width() * 0.38, box.bottom());
    tick.lineTo(box.right(), box.top());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, std::max(2.0, side / 6.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(tick);
    painter->restore();
}

}  // namespace

void ColorMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Separators, other elements, and options that are not menu items take the base drawing.
    if (element != CE_MenuItem || !item || item->menuItemType == QStyleOptionMenuItem::Separator) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool english = vlm::controls::englishInterface();
    const bool selected = item->state & State_Selected;
    const bool enabled = item->state & State_Enabled;
    painter->save();
    painter->setFont(vlm::controls::textStyleFont(17));
    // The selection colour (style 15) only when the item is both selected and enabled; a selected
    // disabled item keeps the normal background.
    painter->fillRect(item->rect, vlm::controls::textStyleBackground(selected && enabled ? 15 : 17));

    // The bitmap column: the check mark of a checked item; the selection fill covers it.
    QRect image = english ? QRect(item->rect.left() + 2, item->rect.top(), kImageSize, item->rect.height())
                          : QRect(item->rect.right() - kImageSize - 2, item->rect.top(), kImageSize, item->rect.height());
    // A checked item that is selected shows no tick.
    if (item->checked && !selected) drawCheckMark(painter, image, vlm::controls::textStyleColor(17));
    QRect text = item->rect;
    // The caption keeps 33 pixels clear on the reading side, for the 24-pixel column and its gap,
    // and 5 on the far side.
    if (english) text.adjust(33, 0, -5, 0);
    else text.adjust(5, 0, -33, 0);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOption arrow = *option;
        arrow.rect = english ? QRect(item->rect.right() - 14, item->rect.top(), 12, item->rect.height())
                             : QRect(item->rect.left() + 2, item->rect.top(), 12, item->rect.height());
        proxy()->drawPrimitive(english ? PE_IndicatorArrowRight : PE_IndicatorArrowLeft, &arrow, painter, widget);
        // The 12-pixel arrow sits at the far edge; the caption loses 14 pixels on that side so it
        // never runs under the arrow.
        if (english) text.setRight(text.right() - 14);
        else text.setLeft(text.left() + 14);
    }

    const QPalette& pal = item->palette;
    if (!enabled) {
        painter->setPen(pal.color(QPalette::Light));
        // A disabled caption is drawn in the palette's Light colour first; when it is not
        // selected, a Dark copy is drawn over it.
        drawCaption(painter, text, item->text, english);
        if (!selected) {  // embossed: the shadow one pixel up and left
            painter->setPen(pal.color(QPalette::Dark));
            drawCaption(painter, text.adjusted(-1, -1, -1, 0), item->text, english);
        }
    } else {
        painter->setPen(vlm::controls::textStyleColor(selected ? 15 : 17));
        drawCaption(painter, text, item->text, english);
    }
    painter->restore();
}

QSize ColorMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                       const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item || item->menuItemType == QStyleOptionMenuItem::Separator)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    QFont font = vlm::controls::textStyleFont(17);
    const QFontMetrics fm(font);
    QString text = item->text;
    // The tab is counted as four spaces and '&' is dropped, since drawCaption does not draw either
    // one.
    text.replace(QLatin1Char('\t'), QStringLiteral("    "));
    text.remove(QLatin1Char('&'));
    // For example, a 100-pixel caption without a submenu gives 24 + 100 + 21 = 145; a submenu item
    // adds 14.
    const int width = kImageSize + fm.horizontalAdvance(text) + 21 + (item->menuItemType == QStyleOptionMenuItem::SubMenu ? 14 : 0);
    // Rows are at least the column height: a 16-pixel font gives max(24, 20) = 24.
    return {width, std::max(kImageSize, fm.height() + 4)};
}

}  // namespace vlm::controls
