#pragma once
// Characters drawn by the program's line drawer exactly as given, without
// digit substitution: the reference a list's drawn numbers are compared to.
#include "controls/core/control_services.h"
#include "text/ui/simp_line.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

namespace vlm::test {

inline QImage plainLinePicture(const QFont& font, int lineHeight, const QString& text) {
    QImage image(160, lineHeight + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    CSimpLine line(vlm::controls::host().share());
    line.m_ScriptState = vlm::ScriptState{};
    line.m_bRightToLeft = false;
    line.m_nOutputOptions = 4;
    line.DrawWideText(&painter, QRect(0, 4, 150, lineHeight), text);
    return image;
}

}  // namespace vlm::test
