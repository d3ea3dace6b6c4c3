#pragma once
// Draws the items of the kit's menus: the caption through the one-line drawer
// in text style 17 (selection in style 15), a 24-pixel column for the check
// mark on the reading side, the shortcut after a tab on the other side, and
// disabled items embossed.
#include <QProxyStyle>

namespace vlm::controls {

class ColorMenuStyle : public QProxyStyle {
public:
    static constexpr int kImageSize = 24;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

}  // namespace vlm::controls
