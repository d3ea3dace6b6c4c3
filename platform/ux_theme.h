#pragma once
// The visual-styles binding. The desktop style here is always Qt's own, so
// the binding answers from the running application's style; without an
// application (the library missing) every call gives its fallback: 0 for the
// questions, E_FAIL for drawing.
class QPainter;
class QRect;
class QWidget;

class CUxTheme {
public:
    static constexpr long kEFail = static_cast<long>(0x80004005L);
    static constexpr long kSOk = 0;

    // 1 while an application with a style runs, else 0.
    int IsAppThemed() const;
    int IsThemeActive() const;
    // Paints the part of the parent's background that lies under rect (the
    // whole window when null) into dc; E_FAIL without a window, a painter or a
    // parent.
    long DrawThemeParentBackground(QWidget* window, QPainter* dc, const QRect* rect) const;
};

extern CUxTheme g_UxTheme;
