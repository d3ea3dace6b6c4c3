#include "controls/ui/tip_views.h"

#include "controls/ui/simpview.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace vlm::controls {

namespace {

QPointer<CSimpview>& toolTip() {
    static QPointer<CSimpview> view;
    return view;
}

QPointer<CSimpview>& helpTip() {
    static QPointer<CSimpview> view;
    return view;
}

// Takes the tool tip away once its owner no longer stands under the pointer
// or another window comes up: a tip window above every other window must
// never outlast the button it describes.
class ToolTipWatch : public QObject {
public:
    void Watch(QWidget* owner) {
        m_owner = owner;
        if (!m_installed && qApp) {
            qApp->installEventFilter(this);
            m_installed = true;
        }
    }
    void Stop() { m_owner = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_owner && watched->isWidgetType() && endsTip(static_cast<QWidget*>(watched), event->type())) {
            m_owner = nullptr;
            HideToolTip();
        }
        return false;
    }

private:
    bool endsTip(QWidget* widget, QEvent::Type type) const {
        switch (type) {
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return widget == m_owner;
        case QEvent::WindowDeactivate:
            return widget == m_owner->window();
        case QEvent::Show:
            return widget->isWindow() && widget != toolTip().data() && widget != m_owner->window();
        default:
            return false;
        }
    }

    QPointer<QWidget> m_owner;
    bool m_installed = false;
};

ToolTipWatch& toolTipWatch() {
    static ToolTipWatch* watch = new ToolTipWatch;
    return *watch;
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
        // The window is exactly the size measured for its text: a larger
        // one would hold right-aligned text outside the screen at its edge.
        tip->setMinimumSize(0, 0);
        tip->m_bToolTip = 1;
        tip->m_bCaretAllowed = 0;
        // A path in a tip (a list cell's name on disk) reads left to right as a whole.
        tip->m_bFramedPathsLeftToRight = true;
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

void ShowToolTip(const std::string& text, QPoint point, QWidget* owner) {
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
    if (owner) toolTipWatch().Watch(owner);
    else toolTipWatch().Stop();
}

void HideToolTip() {
    toolTipWatch().Stop();
    if (toolTip()) toolTip()->hide();
}

}  // namespace vlm::controls
