#pragma once
// The fonts, brushes and pens made from the styles, and the system colours
// the text styles follow.
#include "app/core/style_defaults.h"

#include <array>
#include <optional>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>

namespace vlm {

QColor colorOf(ColorRef c);
ColorRef colorRefOf(const QColor& c);

// The font a LOGFONT describes (size in tenths of a point) with its face
// name as UTF-16; nullopt for one no font can be made from (no face, a size
// or weight out of range).
std::optional<QFont> fontOf(const LogFont& font, const QString& face);

// Writes the system colours into the text styles that follow them.
void applySystemColorsTo(TextStyleArray& styles);

// Size in tenths of a point of the system's menu, caption and status fonts
// (the menu and caption sizes capped to fit their bars).
int systemStyleSize(int style, int screenDpi);

struct StyleObjects {
    std::array<QFont, kTextStyleCount> textFonts;
    std::array<QFont, kDialogStyleCount> dialogFonts;

    ColorRef frameColor = 0, shadowColor = 0, highlightColor = 0;
    QBrush frameBrush, shadowBrush, highlightBrush;
    std::array<QBrush, kTextStyleCount> backgroundBrushes;  // styles 13-17, 19 and 23
    QBrush infoTextBrush;
    QPen shadowPen, framePen, textPen;
    std::array<QPen, 3> dashDotPens;  // text colours of styles 4, 8 and 12

    // Line heights in pixels by text style (13, 16, 19, 21 and 23 are set).
    std::array<int, kTextStyleCount> lineHeights{};

    // The brushes and pens that follow the system colours.
    void makeSystemObjects(const TextStyleArray& styles);
    // The objects made with the fonts: style 14's brush, the dash-dot pens, line heights.
    void makeFontObjects(const TextStyleArray& styles);
    void clear();
};

}  // namespace vlm
