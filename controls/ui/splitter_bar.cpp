/*
 * A draggable bar between panes. A press starts a drag and shows a rubber-band outline in the
 * parent, mouse moves slide the outline along the bar's axis, and a release reports the offset
 * from the bar's current place through m_moved and the movedByUser signal. The bar widget itself
 * is not moved here. An optional m_limits callback gives the allowed range: positions outside it
 * show a forbidden cursor, and a release there does nothing. A vertical bar moves along x and a
 * horizontal one along y.
 */
#include "controls/ui/splitter_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>

namespace vlm::controls {

SplitterBar::SplitterBar(Qt::Orientation orientation, int controlId, QWidget* parent)
    : QWidget(parent), m_orientation(orientation) {
    setProperty("controlId", controlId);
    setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

int SplitterBar::Position() const { return m_orientation == Qt::Vertical ? x() : y(); }

int SplitterBar::OffsetWithinLimits(int offset) const {
    if (!m_limits) return offset;
    const SplitterLimits limits = m_limits();
    // Clamps the target to [low, high], raising high to low if it is smaller. At position 100 with
    // limits 50..120, an offset of 40 becomes 20.
    return std::clamp(Position() + offset, limits.low, std::max(limits.low, limits.high)) - Position();
}

int SplitterBar::PointerPosition(const QMouseEvent* event) const {
    const QPoint p = mapToParent(event->position().toPoint());
    // m_nGrab, the point inside the bar where it was pressed, is subtracted so the bar's edge
    // follows the pointer without jumping.
    return (m_orientation == Qt::Vertical ? p.x() : p.y()) - m_nGrab;
}

bool SplitterBar::Inside(int position) const { return !m_limits || m_limits().contains(position); }

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !parentWidget()) return QWidget::mousePressEvent(event);
    m_bDragging = true;
    m_nGrab = m_orientation == Qt::Vertical ? event->position().toPoint().x() : event->position().toPoint().y();
    if (!m_pOutline) m_pOutline = new QRubberBand(QRubberBand::Rectangle, parentWidget());
    m_pOutline->setGeometry(geometry());
    m_pOutline->show();
    grabMouse();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bDragging) return QWidget::mouseMoveEvent(event);
    const int at = PointerPosition(event);
    if (!Inside(at)) {
        setCursor(Qt::ForbiddenCursor);
        return;
    }
    setCursor(m_orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    QRect r = geometry();
    if (m_orientation == Qt::Vertical) r.moveLeft(at);
    else r.moveTop(at);
    m_pOutline->setGeometry(r);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_bDragging) return QWidget::mouseReleaseEvent(event);
    m_bDragging = false;
    releaseMouse();
    m_pOutline->hide();
    setCursor(m_orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    const int at = PointerPosition(event);
    if (!Inside(at) || at == Position()) return;
    if (m_moved) m_moved(at - Position());
    emit movedByUser();
}

void SplitterBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    if (m_orientation == Qt::Vertical) p.drawLine(width() / 2, 0, width() / 2, height());
    else p.drawLine(0, height() / 2, width(), height() / 2);
}

}  // namespace vlm::controls
