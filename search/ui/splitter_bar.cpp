/*
 * A horizontal drag bar for a dialog. Pressing the left button starts a drag and shows a
 * rubber-band outline in the parent's coordinates. Each move checks the pointer's y against the
 * optional limits: inside them the outline's bottom follows the pointer, outside them the cursor
 * turns to "no". On release after an allowed move, the distance from the bar's top goes to
 * m_onMoved.
 */
#include "search/ui/splitter_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace vlm::search {

SplitterBar::SplitterBar(QWidget* parent, int controlId) : QWidget(parent) {
    setObjectName(QStringLiteral("Control%1").arg(controlId));
    setProperty("controlId", controlId);
    setMouseTracking(true);
    setCursor(Qt::SplitVCursor);
    // The outline belongs to the parent, so it can be drawn outside the bar and uses the same
    // coordinates as geometry().
    m_pOutline = new QRubberBand(QRubberBand::Rectangle, parent);
    m_pOutline->hide();
}

int SplitterBar::ParentY(const QMouseEvent* event) const {
    return mapToParent(event->position().toPoint()).y();
}

void SplitterBar::enterEvent(QEnterEvent*) {
    if (!m_bDragging) m_nHitState = 1;
}

void SplitterBar::leaveEvent(QEvent*) {
    if (!m_bDragging) m_nHitState = -1;
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_nHitState = 1;
    m_bDragging = true;
    setCursor(Qt::SplitVCursor);
    m_rcDrag = geometry();
    m_pOutline->setGeometry(m_rcDrag);
    m_pOutline->show();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bDragging) {
        m_nHitState = rect().contains(event->position().toPoint()) ? 1 : -1;
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) return;
    const int y = ParentY(event);
    // An unset limit imposes no bound on that side.
    const bool allowed = m_nHitState == 1 && (!m_topLimit || y >= m_topLimit()) && (!m_bottomLimit || y <= m_bottomLimit());
    if (allowed) {
        // The cursor changes only when the allowed state flips, not on every move.
        if (!m_bDragAllowed) setCursor(Qt::SplitVCursor);
        m_bDragAllowed = true;
        // The outline's bottom edge follows the pointer.
        m_rcDrag.moveBottom(y);
        m_pOutline->setGeometry(m_rcDrag);
    } else {
        if (m_bDragAllowed) setCursor(Qt::ForbiddenCursor);
        m_bDragAllowed = false;
    }
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_bDragging || event->button() != Qt::LeftButton) return;
    m_bDragging = false;
    m_pOutline->hide();
    setCursor(Qt::SplitVCursor);
    // A drag whose last move was refused moves nothing.
    if (!m_bDragAllowed || m_nHitState != 1) return;
    // The offset is measured from the bar's current top; with the top at 200 and a release at 230,
    // the owner gets 30. A zero offset is not reported.
    const int offset = ParentY(event) - geometry().top();
    if (offset != 0 && m_onMoved) m_onMoved(offset);
}

void SplitterBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, height() / 2, width(), height() / 2);
}

}  // namespace vlm::search
