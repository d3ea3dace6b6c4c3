/*
 * Turns style records into Qt objects and pulls system values into them. fontOf and colorOf
 * translate a LogFont and a 0x00BBGGRR colour into a QFont and a QColor. applySystemColorsTo and
 * systemStyleSize write palette colours and system font sizes into the text styles. StyleObjects
 * caches brushes, pens and line heights: makeSystemObjects reads the records' colours and
 * makeFontObjects reads textFonts, so each must run after the data it reads is in place.
 */
#include "app/core/style_objects.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace vlm {
namespace {

// Style sizes beyond this (tenths of a point) are refused as damaged.
constexpr int kMaxStyleSize = 7200;

QColor role(const QPalette& p, QPalette::ColorRole r) { return p.color(QPalette::Active, r); }

void setPair(TextStyleArray& s, int i, const QColor& text, const QColor& back) {
    s[static_cast<std::size_t>(i)].textColor = colorRefOf(text);
    s[static_cast<std::size_t>(i)].backColor = colorRefOf(back);
}

// Uses the point size when the font has one, otherwise pixels converted at dpi. For example, 13 px
// at 96 dpi gives 13 × 720 / 96 = 97 tenths, with the integer division dropping the half.
int tenthsOf(const QFont& f, int dpi) {
    if (f.pointSizeF() > 0) return static_cast<int>(std::lround(f.pointSizeF() * 10));
    return f.pixelSize() * 720 / dpi;
}

}  // namespace

// Red is the low byte: rgb(0, 0, 128) is 0x800000, which gives QColor(0, 0, 128).
QColor colorOf(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

ColorRef colorRefOf(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

std::optional<QFont> fontOf(const LogFont& lf, const QString& face) {
    if (face.isEmpty() || lf.height <= 0 || lf.height > kMaxStyleSize || lf.weight < 0 || lf.weight > 1000)
        return std::nullopt;
    QFont f(face);
    f.setPointSizeF(lf.height / 10.0);
    // A weight of 0 in the record means the normal weight 400.
    f.setWeight(static_cast<QFont::Weight>(lf.weight == 0 ? 400 : lf.weight));
    f.setItalic(lf.italic != 0);
    f.setUnderline(lf.underline != 0);
    f.setStrikeOut(lf.strikeOut != 0);
    // Qualities other than 3 and 4 keep Qt's default strategy.
    if (lf.quality == 3) f.setStyleStrategy(QFont::NoAntialias);
    else if (lf.quality == 4) f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void applySystemColorsTo(TextStyleArray& s) {
    const QPalette p = QGuiApplication::palette();
    // Uses the active palette group. Style 14 is not touched and keeps its own colours.
    for (const int i : {13, 16}) setPair(s, i, role(p, QPalette::WindowText), role(p, QPalette::Base));
    setPair(s, 15, role(p, QPalette::HighlightedText), role(p, QPalette::Highlight));
    setPair(s, 17, role(p, QPalette::WindowText), role(p, QPalette::Window));
    setPair(s, 18, role(p, QPalette::HighlightedText), role(p, QPalette::Highlight));
    for (const int i : {19, 20, 22}) setPair(s, i, role(p, QPalette::ButtonText), role(p, QPalette::Button));
    setPair(s, 21, role(p, QPalette::WindowText), role(p, QPalette::Button));
    setPair(s, 23, role(p, QPalette::ToolTipText), role(p, QPalette::ToolTipBase));
}

int systemStyleSize(int style, int dpi) {
    if (dpi <= 0) dpi = 96;
    const QFont font = QFontDatabase::systemFont(style == kCaptionStyle ? QFontDatabase::TitleFont
                                                                        : QFontDatabase::GeneralFont);
    // A system that names no usable size keeps the size of the dialog texts.
    const int size = tenthsOf(font, dpi) > 0 ? tenthsOf(font, dpi) : 83;
    if (style == kStatusStyle) return size;
    // The bar is the font's line and a margin; the text fills at most 0.9 of it.
    const int barPixels = QFontMetrics(font).height() + (style == kCaptionStyle ? 7 : 4);
    // For the menu style at 96 dpi with a 16-pixel font line, the bar is 20 px and 20 × 720 / 96 =
    // 150 tenths, so the cap is 135. A 9-point font keeps 90, while a 15-point font drops to 135.
    const int cap = static_cast<int>(0.9 * (barPixels * 720 / dpi));
    return cap > 0 ? std::min(size, cap) : size;
}

void StyleObjects::makeSystemObjects(const TextStyleArray& s) {
    const QPalette p = QGuiApplication::palette();
    frameColor = colorRefOf(role(p, QPalette::Shadow));
    shadowColor = colorRefOf(role(p, QPalette::Dark));
    highlightColor = colorRefOf(role(p, QPalette::Light));
    frameBrush = QBrush(colorOf(frameColor));
    shadowBrush = QBrush(colorOf(shadowColor));
    highlightBrush = QBrush(colorOf(highlightColor));
    // These brushes copy the records' current colours, so applySystemColorsTo has to have run
    // first for them to follow the palette.
    for (const int i : {13, 16, 19, 15, 17, 23})
        backgroundBrushes[static_cast<std::size_t>(i)] = QBrush(colorOf(s[static_cast<std::size_t>(i)].backColor));
    infoTextBrush = QBrush(colorOf(s[23].textColor));
    // Width 0 makes cosmetic pens, one device pixel wide whatever the scaling.
    shadowPen = QPen(colorOf(shadowColor), 0, Qt::SolidLine);
    framePen = QPen(colorOf(frameColor), 0, Qt::SolidLine);
    textPen = QPen(colorOf(s[13].textColor), 0, Qt::SolidLine);
}

void StyleObjects::makeFontObjects(const TextStyleArray& s) {
    backgroundBrushes[14] = QBrush(colorOf(s[14].backColor));
    const int dashed[3] = {4, 8, 12};
    for (std::size_t k = 0; k < 3; ++k)
        dashDotPens[k] = QPen(colorOf(s[static_cast<std::size_t>(dashed[k])].textColor), 0, Qt::DashDotLine);
    const auto height = [&](int i) {
        const QFontMetrics m(textFonts[static_cast<std::size_t>(i)]);
        return m.height() + m.leading();
    };
    lineHeights[16] = height(16);
    // Style 13's lines get two extra pixels over the font's height plus leading.
    lineHeights[13] = height(13) + 2;
    lineHeights[19] = height(19);
    lineHeights[21] = height(21);
    // The status line: the em height and a margin.
    lineHeights[23] = QFontInfo(textFonts[23]).pixelSize() + 8;
}

void StyleObjects::clear() { *this = StyleObjects{}; }

}  // namespace vlm
