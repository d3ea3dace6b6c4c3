#pragma once
// What a list cell or a static text of the kit shows of a text too long for
// it, worked out as their painting does: the widget's font, its width, and
// the shortening its property asks for.
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_look.h"
#include "text/ui/middle_shortening.h"
#include "text/ui/simp_line.h"

#include <QImage>
#include <QPainter>

namespace vlm::test {

inline QString shownText(QWidget* widget, const QFont& font, const std::string& text, int width) {
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(font);
    CSimpLine line(vlm::controls::host().share());
    line.m_bHotKey = qobject_cast<CustomStatic*>(widget) != nullptr;
    const QRect rect(0, 0, width, 40);
    if (widget->property(vlm::text::kShortenInMiddleProperty).toBool())
        vlm::text::DrawTextShortenedInMiddle(line, &painter, rect, text, CSimpLine::AlignRight);
    else
        line.DrawText(&painter, rect, text, CSimpLine::AlignRight, true);
    return line.Buffer();
}

// A row that is not the focused row of the focused list.
inline QString shownCell(CListCtrlEx& list, int row, int column) {
    const Acol& col = list.Columns()[static_cast<std::size_t>(column)];
    return shownText(&list, vlm::controls::listTextStyle(13, &list).font, list.GetItemText(row, column),
                     col.right - col.left - 2);
}

inline QString shownCaption(CustomStatic& caption) {
    return shownText(&caption, caption.m_font, caption.caption(), caption.width());
}

}  // namespace vlm::test
