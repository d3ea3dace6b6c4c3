/*
 * Connects a Qt widget to the CDspFormt text engine and serves as the engine's own host. Qt
 * resize, paint, key, mouse and wheel events become engine calls. The engine's repaint,
 * scroll-range, scroll-position and caret callbacks come back to this widget. A resize sets the
 * text rectangle and lays the text out again, and a paint erases, prepares and draws the lines and
 * the caret in one pass.
 */
#include "text/ui/styled_text_view.h"

#include "app/core/share.h"
#include "platform/key_layer.h"
#include "text/ui/dsp_formt_paint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace vlm::text {

// The engine reports back through m_pHost, which is the widget itself. Opaque painting stops Qt
// from clearing the background, because paintEvent erases it.
CStyledTextView::CStyledTextView(CShare* share, QWidget* parent) : QWidget(parent), CDspFormt(share) {
    m_pHost = this;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CStyledTextView::Invalidate(bool /*erase*/) {
    // The widget is double-buffered: every repaint draws the whole view.
    update();
}

void CStyledTextView::resizeEvent(QResizeEvent*) {
    m_rcText = TextRect();
    m_nVisibleHeight = m_rcText.height();
    // An empty text skips relayout. Otherwise the scroll range is the line count only when the
    // laid-out text is taller than the bottom of the text rectangle, and 0 when it fits.
    if (m_nTextLength > 0 && Relayout()) SetScrollRange(m_nTotalHeight > m_rcText.bottom() ? m_nLineCount : 0);
    m_bCaretUpdate = 1;
}

void CStyledTextView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool full = m_bFullRepaint;
    vlm::text::EraseBackground(*this, painter, rect());
    // The flag is saved before erasing and put back after, so PrepareView and PaintLines see the
    // value it had before the erase.
    m_bFullRepaint = full;
    PrepareView();
    vlm::text::PaintLines(*this, painter);
    if (m_bCaretShown || hasFocus()) vlm::text::PaintCaret(*this, painter);
}

void CStyledTextView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    m_bShift = (mods & Qt::ShiftModifier) ? 1 : 0;
    m_bControl = (mods & Qt::ControlModifier) ? 1 : 0;
    // Shift and Control are recorded before anything else. Copy works on read-only text, Cut and
    // Paste only on editable text, and all three return without calling OnKeyDown.
    if (event->matches(QKeySequence::Copy)) return Copy();
    if (event->matches(QKeySequence::Cut)) {
        if (m_bEditable) Cut();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (m_bEditable) Paste();
        return;
    }
    const std::uint16_t key = vlm::keys::virtualKeyOf(*event);
    OnKeyDown(key);
    // Printable text typed without Control replaces any selection and goes in at the caret.
    if (m_bEditable && !m_bControl && !event->text().isEmpty() && event->text()[0].isPrint()) {
        if (m_nSelStart != m_nSelEnd) DeleteSelection();
        InsertText(m_nCaretPos, event->text());
        m_bCaretUpdate = 1;
        update();
    }
}

void CStyledTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_bShift = (event->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    MouseAt(event->position().toPoint().x(), event->position().toPoint().y(), false);
}

void CStyledTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    MouseAt(event->position().toPoint().x(), event->position().toPoint().y(), true);
}

void CStyledTextView::wheelEvent(QWheelEvent* event) {
    // 120 units a notch, three lines a notch.
    m_nWheelRemainder += event->angleDelta().y();
    // Each line takes 40 units. One notch of 120 gives 3 and Wheel(-3); a small delta of 50 gives
    // 1 line and keeps 10 for the next event.
    const int lines = m_nWheelRemainder / 40;
    m_nWheelRemainder -= lines * 40;
    if (lines != 0) Wheel(-lines);
}

}  // namespace vlm::text
