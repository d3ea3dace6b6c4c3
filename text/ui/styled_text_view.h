#pragma once
// A plain window over the styled-text engine: paints it, feeds it keys,
// clicks, drags and wheel turns, and gives it the clipboard keys. The
// formatted text control and the book views build on the same pieces.
#include "text/core/dsp_formt.h"

#include <QWidget>

namespace vlm::text {

class CStyledTextView : public QWidget, public CDspFormt, public CDspFormtHost {
public:
    // share: the shared services the engine works with (null: its built-in defaults).
    explicit CStyledTextView(CShare* share, QWidget* parent = nullptr);

    // CDspFormtHost
    void Invalidate(bool erase) override;
    void SetScrollRange(int maximum) override { m_nScrollMaximum = maximum; }
    void SetScrollPos(int position) override { m_nScrollPosition = position; }
    void ShowCaret(bool show) override { m_bCaretShown = show; }
    bool HasFocus() const override { return hasFocus(); }

    int m_nScrollMaximum = 0;
    int m_nScrollPosition = 0;

protected:
    // Where the text goes in the window: 4 pixels in from the sides, 2 from
    // the top and the bottom.
    virtual QRect TextRect() const { return rect().adjusted(4, 2, -4, -2); }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_bCaretShown = false;
    int m_nWheelRemainder = 0;
};

}  // namespace vlm::text
