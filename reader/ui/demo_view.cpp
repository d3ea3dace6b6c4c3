/*
 * Shows a CDemoDoc picture in a scroll area. The document's updateViews and progress signals drive
 * OnUpdate and OnProgress. The scroll ranges come from PictureSize, which is the picture's size
 * times the zoom FitZoom gives for the view mode. Painting draws at the negated scroll offsets.
 * Keys, the menu, Tab, window fitting and double clicks are passed to the frame through the
 * std::function members, each checked before it is called. The left button pans by moving the
 * scroll bars, and Ctrl+wheel switches the document to the zoom factors.
 */
#include "reader/ui/demo_view.h"

#include "reader/core/demo_doc.h"
#include "app/core/command_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/help_context.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

using namespace vlm::reader;

namespace {

const QColor kHatch(191, 191, 191);
// Pixels per arrow key, pixels of overlap kept by Page Up/Down, and extra pixels around the
// picture when the window is asked to grow.
constexpr int kKeyStep = 25, kPageMargin = 25, kFitMargin = 4;
constexpr int kPictureHelpId = 44444;
using vlm::command::kFirstAttachment, vlm::command::kNextAttachment, vlm::command::kPreviousAttachment,
    vlm::command::kLastAttachment;

}  // namespace

CDemoView::CDemoView(CDemoDoc& doc, QWidget* parent) : QAbstractScrollArea(parent), m_doc(doc) {
    setObjectName("CDemoView");
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(0, 0);
    setFrameShape(QFrame::NoFrame);
    viewport()->setCursor(m_hand);
    connect(&m_doc, &CDemoDoc::updateViews, this, &CDemoView::OnUpdate);
    connect(&m_doc, &CDemoDoc::progress, this, &CDemoView::OnProgress);
}

// The bytes are passed as pointer and length; the document's answer is returned unchanged.
bool CDemoView::ShowAttachmentImage(const std::string& bytes, const std::string& name) {
    return m_doc.LoadImageData(bytes.data(), bytes.size(), name);
}

// Empty when there is no picture. Otherwise each side is scaled and truncated: 800×600 at factors
// 0.5 and 0.5 gives 400×300.
QSize CDemoView::PictureSize() const {
    const QSize p = m_doc.PictureDimensions();
    if (p.isEmpty()) return {};
    const Zoom z = FitZoom(m_doc.m_nViewMode, m_doc.m_zoom, p.width(), p.height(), viewport()->width(),
                                     viewport()->height());
    return {static_cast<int>(static_cast<float>(p.width()) * z.x), static_cast<int>(static_cast<float>(p.height()) * z.y)};
}

// The range lets the far edge reach the view: a picture 1000 wide in a view 600 wide scrolls 0 to
// 400, and a narrower one does not scroll. A 1000-pixel side gives a step of 10, never less than
// 1.
void CDemoView::UpdateScrollRange() {
    const QSize s = PictureSize();
    const QSize c = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, s.width() - c.width()));
    horizontalScrollBar()->setPageStep(c.width());
    verticalScrollBar()->setRange(0, std::max(0, s.height() - c.height()));
    verticalScrollBar()->setPageStep(c.height());
    // A line is a hundredth of the picture, as the scroll views of the
    // system count it: what a wheel notch moves by three times.
    horizontalScrollBar()->setSingleStep(std::max(1, s.width() / 100));
    verticalScrollBar()->setSingleStep(std::max(1, s.height() / 100));
}

void CDemoView::OnUpdate(int hint) {
    // The wheel's zoom changes the document's factors without a signal.
    m_doc.FitShown();
    // Only a new picture resets the scroll position and may resize the window; a zoom hint keeps
    // the scroll bars where they are.
    if (hint == CDemoDoc::kHintNewPicture) {
        // A new picture is shown from its top left corner; at the zoom
        // factors the window makes room for it.
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        if (m_doc.HasPicture() && m_doc.m_nViewMode == kZoomFactors && m_fitWindow)
            m_fitWindow(PictureSize() + QSize(kFitMargin, kFitMargin));
    }
    UpdateScrollRange();
    viewport()->update();
}

void CDemoView::ScrollToFraction(float fraction) {
    // Maximum plus page step gives the picture's full scaled height, which FractionScrollTarget
    // maps the fraction into. An empty answer leaves the scroll bars alone.
    const int range = verticalScrollBar()->maximum() + verticalScrollBar()->pageStep();
    if (const auto target = FractionScrollTarget(fraction, range, viewport()->height()))
        verticalScrollBar()->setValue(*target);
    viewport()->update();
}

void CDemoView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPoint origin(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    // The hatch stays fixed to the picture while it scrolls.
    QBrush hatch(kHatch, Qt::DiagCrossPattern);
    // Qt's pattern brushes repeat every 8 pixels, so the offset modulo 8 is enough.
    hatch.setTransform(QTransform::fromTranslate(origin.x() % 8, origin.y() % 8));
    painter.fillRect(viewport()->rect(), Qt::white);
    painter.fillRect(viewport()->rect(), hatch);
    const QImage& p = m_doc.Shown();
    if (p.isNull()) return;
    const QSize s = PictureSize();
    // In a fitted mode the fitted factors are written back to the document, so a later Ctrl+wheel
    // zooms from the size on screen.
    if (m_doc.m_nViewMode != kZoomFactors) {
        const QSize whole = m_doc.PictureDimensions();
        m_doc.m_zoom = FitZoom(m_doc.m_nViewMode, m_doc.m_zoom, whole.width(), whole.height(), viewport()->width(),
                                    viewport()->height());
    }
    // Drawn unscaled when the scaled size equals the image, otherwise stretched into the scaled
    // rectangle.
    if (s == p.size()) painter.drawImage(origin, p);
    else painter.drawImage(QRect(origin, s), p);
}

void CDemoView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The document learns the new viewport size before the ranges are worked out from it.
    m_doc.SetViewportSize(viewport()->size());
    UpdateScrollRange();
}

void CDemoView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl+wheel is always accepted, so it never scrolls. It zooms only when a picture is
        // loaded and the document is not busy.
        if (m_doc.HasPicture() && !m_doc.Busy()) {
            WheelZoom(m_doc.m_zoom, delta);
            m_doc.m_nViewMode = kZoomFactors;
            OnUpdate(CDemoDoc::kHintZoom);
        }
        event->accept();
        return;
    }
    // The scroll view's own lines first, then half the turn in pixels more.
    QAbstractScrollArea::wheelEvent(event);
    // A delta of 120 scrolls 60 more pixels upward after the base class's own scroll.
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta / 2);
    event->accept();
}

// Any button takes the focus, but only a left press on a picture records where it started and
// begins a drag.
void CDemoView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton || !m_doc.HasPicture()) return;
    m_ptDown = event->position().toPoint();
    m_ptScrollAtDown = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    viewport()->setCursor(m_grab);
    m_bDrag = true;
}

void CDemoView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !m_doc.HasPicture()) return;
    const QPoint p = event->position().toPoint();
    // The picture follows the hand. Moving the mouse 30 pixels right lowers the horizontal value
    // by 30, and the scroll bar clamps it to its range.
    horizontalScrollBar()->setValue(m_ptScrollAtDown.x() + m_ptDown.x() - p.x());
    verticalScrollBar()->setValue(m_ptScrollAtDown.y() + m_ptDown.y() - p.y());
    viewport()->update();
}

void CDemoView::mouseReleaseEvent(QMouseEvent* event) {
    // A right release opens the menu and returns early, before the drag state and cursor are
    // reset.
    if (event->button() == Qt::RightButton) {
        ShowContextMenu(event->position().toPoint());
        return;
    }
    m_bDrag = false;
    viewport()->setCursor(m_hand);
    // The last left release point is where the context-menu key opens the menu.
    if (event->button() == Qt::LeftButton) m_ptLastUp = event->position().toPoint();
}

void CDemoView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
    if (m_pictureAlone) m_pictureAlone();
    event->accept();
}

void CDemoView::SetCursors(const QCursor& hand, const QCursor& grab) {
    m_hand = hand;
    m_grab = grab;
    // The cursor matches the current state, so changing cursors mid-drag shows the new grab.
    viewport()->setCursor(m_bDrag ? m_grab : m_hand);
}

void CDemoView::ShowContextMenu(const QPoint& point) {
    // The menu opens 3 pixels below and right of the pointer.
    if (m_contextMenu) m_contextMenu(viewport()->mapToGlobal(point) + QPoint(3, 3));
    // The frame's help command then shows the picture view's passage.
    g_nHelpWindowId = kPictureHelpId;
    g_nHelpControlId = 0;
}

void CDemoView::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const auto send = [&](int command) {
        if (m_sendToFrame) m_sendToFrame(command);
    };
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Menu: ShowContextMenu(m_ptLastUp); return;
    case Qt::Key_Tab: if (m_tab) m_tab(true); return;
    case Qt::Key_Backtab: if (m_tab) m_tab(false); return;
    // A page keeps kPageMargin pixels of overlap, so a 400-pixel view moves 375. With Ctrl held,
    // paging goes to the adjacent attachment instead.
    case Qt::Key_PageUp: ctrl ? send(kPreviousAttachment) : v->setValue(v->value() - (viewport()->height() - kPageMargin)); return;
    case Qt::Key_PageDown: ctrl ? send(kNextAttachment) : v->setValue(v->value() + (viewport()->height() - kPageMargin)); return;
    // Home and End without Ctrl are consumed and do nothing.
    case Qt::Key_Home: if (ctrl) send(kFirstAttachment); return;
    case Qt::Key_End: if (ctrl) send(kLastAttachment); return;
    case Qt::Key_Left: h->setValue(h->value() - kKeyStep); return;
    case Qt::Key_Right: h->setValue(h->value() + kKeyStep); return;
    case Qt::Key_Up: v->setValue(v->value() - kKeyStep); return;
    case Qt::Key_Down: v->setValue(v->value() + kKeyStep); return;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

void CDemoView::OnProgress(int percent) {
    if (!m_status) return;
    // Zero shows m_progressZero, a negative value clears the pane, and any other value shows it
    // followed by " %".
    m_status(percent == 0 ? m_progressZero : percent < 0 ? QString() : QStringLiteral("%1 %").arg(percent));
}

void CDemoView::PrintPicture(QPrinter& printer) { PrintPicture(printer, m_doc.FullImage()); }

void CDemoView::PrintPicture(QPrinter& printer, const QImage& p) {
    if (p.isNull()) return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // The picture is scaled by its larger page ratio, to 98 %. A 2000×1000 picture on a 1000×1000
    // page gives ratios 2 and 1, so s = 0.49 and the size is 980×490, drawn at (10, 255).
    const double s = 0.98 / std::max(static_cast<double>(p.width()) / page.width(), static_cast<double>(p.height()) / page.height());
    const QSize size(static_cast<int>(p.width() * s), static_cast<int>(p.height() * s));
    painter.drawImage(QRect(QPoint((page.width() - size.width()) / 2, (page.height() - size.height()) / 2), size), p);
}

void CDemoView::OnPrint() {
    if (!m_doc.HasPicture()) return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) PrintPicture(printer);
}

void CDemoView::OnPrintPreview() {
    // One preview at a time.
    if (!m_bPreviewAllowed || !m_doc.HasPicture()) return;
    // The flag stays false while the modal preview runs, so a second request during it returns.
    m_bPreviewAllowed = false;
    QPrintPreviewDialog preview(this);
    preview.setWindowTitle(vlm::controls::uiText(vlm::ui_string::kPrintPreview));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintPicture(*printer); });
    preview.exec();
    m_bPreviewAllowed = true;
}
