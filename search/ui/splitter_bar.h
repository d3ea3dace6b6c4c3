#pragma once
// The horizontal bar between two lists of a dialog: dragged with the left
// button between limits, an outline follows the pointer, the "no" cursor
// shows outside the limits, and on release the offset goes to the owner.
#include <QWidget>

#include <functional>

class QRubberBand;

namespace vlm::search {

class SplitterBar : public QWidget {
    Q_OBJECT
public:
    explicit SplitterBar(QWidget* parent, int controlId);

    // Pointer y (parent coordinates) allowed between these, inclusive.
    std::function<int()> m_topLimit, m_bottomLimit;
    // The bar's top moves by the offset.
    std::function<void(int offset)> m_onMoved;

    // Drag state: 1 over the bar, -1 not; the last move was allowed.
    int m_nHitState = -1;
    bool m_bDragAllowed = true;
    bool Dragging() const { return m_bDragging; }
    QRect DragRect() const { return m_rcDrag; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int ParentY(const QMouseEvent* event) const;

    QRubberBand* m_pOutline = nullptr;
    QRect m_rcDrag;
    bool m_bDragging = false;
};

}  // namespace vlm::search
