#include "controls/ui/tip_views.h"

#include "controls/ui/simpview.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace vlm::kit {

namespace {

QPointer<CSimpview>& toolTip() {
    static QPointer<CSimpview> view;
    return view;
}

QPointer<CSimpview>& helpTip() {
    static QPointer<CSimpview> view;
    return view;
}

}  // namespace

CSimpview* toolTipView() { return toolTip().data(); }
CSimpview* helpTipView() { return helpTip().data(); }

void CreateTipViews(QWidget* frame) {
    if (!helpTip()) {
        auto* help = new CSimpview(frame);
        help->setProperty("controlId", kHelpTipId);
        help->m_bHelpTip = 1;
        help->m_bCaretAllowed = 0;
        help->ApplyUiLanguage();
        help->resize(kHelpTipWidth, kHelpTipHeight);
        help->hide();
        helpTip() = help;
    }
    if (!toolTip()) {
        // A window of its own above the others that never takes the focus.
        auto* tip = new CSimpview(nullptr);
        tip->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        tip->setAttribute(Qt::WA_ShowWithoutActivating);
        tip->setFocusPolicy(Qt::NoFocus);
        tip->m_bToolTip = 1;
        tip->m_bCaretAllowed = 0;
        tip->ApplyUiLanguage();
        tip->hide();
        toolTip() = tip;
    }
}

void DestroyTipViews() {
    delete toolTip().data();
    delete helpTip().data();
}

QSize ToolTipSize(QSize measured, int scrollBarWidth, bool* needsScrollBar) {
    int height = measured.height() + 8;
    const bool scroll = height > kToolTipMaxHeight;
    if (scroll) height = kToolTipMaxHeight;
    if (needsScrollBar) *needsScrollBar = scroll;
    return {measured.width() + 8 + scrollBarWidth, height};
}

QRect ToolTipPlacement(QSize size, QPoint point, QRect workArea) {
    // Never larger than the work area, and always inside it.
    size = size.boundedTo(workArea.size());
    QRect r(QPoint(point.x(), point.y() + kToolTipBelowPointer), size);
    if (r.bottom() > workArea.bottom()) r.moveTop(point.y() - size.height());
    if (r.right() > workArea.right()) r.moveRight(workArea.right());
    if (r.left() < workArea.left()) r.moveLeft(workArea.left());
    if (r.top() < workArea.top()) r.moveTop(workArea.top());
    return r;
}

void ShowToolTip(const std::string& text, QPoint point) {
    if (text.empty()) return HideToolTip();
    if (!toolTip() || !helpTip()) CreateTipViews(nullptr);
    CSimpview* help = helpTip();
    CSimpview* tip = toolTip();
    // The help-tip view lays the text out to measure it.
    help->m_strText = text;
    help->UpdateText();
    const int scrollBar = tip->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize size = ToolTipSize(QSize(help->m_nWidestLine, help->m_nTotalHeight), scrollBar);
    QRect workArea(0, 0, 1024, 768);
    if (const QScreen* screen = QGuiApplication::screenAt(point) ? QGuiApplication::screenAt(point)
                                                                  : QGuiApplication::primaryScreen())
        workArea = screen->availableGeometry();
    tip->setGeometry(ToolTipPlacement(size, point, workArea));
    tip->m_strText = text;
    tip->show();
    tip->UpdateText();
}

void HideToolTip() {
    if (toolTip()) toolTip()->hide();
}

}  // namespace vlm::kit
