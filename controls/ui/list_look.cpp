#include "controls/ui/list_look.h"

#include "controls/core/control_services.h"
#include "controls/ui/legible_arabic_font.h"

#include <QFontMetrics>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace vlm::controls {

TextStyleLook listTextStyle(int style, const QWidget* widget) {
    // The program's text styles once their fonts are made; the widget's own
    // font and palette before that (and in tests without a library).
    if (const auto look = vlm::controls::host().textStyle(style)) return *look;
    const QPalette p = widget->palette();
    TextStyleLook look{widget->font(), p.color(QPalette::Text), p.color(QPalette::Base)};
    switch (style) {
    case 14: look.text = p.color(QPalette::HighlightedText); look.background = p.color(QPalette::Highlight); break;
    case 15: look.text = p.color(QPalette::ButtonText); look.background = p.color(QPalette::Midlight); look.font.setBold(true); break;
    case 19: look.text = p.color(QPalette::ButtonText); look.background = p.color(QPalette::Button); break;
    default: break;
    }
    return look;
}

int listRowHeight(const QWidget* widget) {
    QFontMetrics fm(listTextStyle(13, widget).font);
    // A list that keeps the dots of پ apart in some column draws its
    // Arabic-script cells there in a font that may need higher rows.
    if (!widget->property(kLettersApartColumnsProperty).value<QList<int>>().isEmpty())
        if (const QFontMetrics legible(legibleArabicFont(listTextStyle(13, widget).font)); legible.height() > fm.height())
            fm = legible;
    return fm.height() + fm.leading() + 2;
}

}  // namespace vlm::controls
