#pragma once
// A splitter bar of a page or dialog (control 1983 horizontal, 1984
// vertical): dragged with the left button, an outline follows the pointer
// inside the bar's limits and the "no" cursor shows outside them; a release
// inside the limits hands the offset to the owner, one outside changes nothing.
#include "controls/core/split_resize.h"

#include <QWidget>

#include <functional>

class QRubberBand;

namespace vlm::controls {

class SplitterBar : public QWidget {
    Q_OBJECT
public:
    // Qt::Vertical: a vertical bar moved sideways (1984); Qt::Horizontal: a
    // horizontal bar moved up and down (1983).
    SplitterBar(Qt::Orientation orientation, int controlId, QWidget* parent);

    Qt::Orientation orientation() const { return m_orientation; }
    // The bar's position along its direction of movement (x or y in the parent).
    int Position() const;
    // offset cut so that the bar stays inside its limits (a position saved
    // when the page was larger).
    int OffsetWithinLimits(int offset) const;

    // The limits of the bar's position while it is dragged.
    std::function<vlm::controls::SplitterLimits()> m_limits;
    // A release inside the limits: the offset from the bar's position.
    std::function<void(int offset)> m_moved;

    bool dragging() const { return m_bDragging; }

signals:
    // The user moved the bar (after m_moved has moved it).
    void movedByUser();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int PointerPosition(const QMouseEvent* event) const;
    bool Inside(int position) const;

    Qt::Orientation m_orientation;
    QRubberBand* m_pOutline = nullptr;
    bool m_bDragging = false;
    int m_nGrab = 0;  // where in the bar the press was
};

}  // namespace vlm::controls
