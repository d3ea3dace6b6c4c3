// The dock state (tool bars and docked sheets) kept for each library in the
// profile: saved at Exit, restored at the next start with the sheets' widths
// and the pages on top, its sheets on the side the interface now reads from.
#include "app/core/share.h"
#include "controls/ui/true_color_tool_bar.h"
#include "frame/core/library_profile_key.h"
#include "frame/ui/dock_sides.h"
#include "frame/ui/main_frame.h"

#include <QEvent>
#include <QSettings>

#include <utility>

using namespace vlm::frame;

namespace {

QSettings profile() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "Velmora2.0", "Velmora2.0"); }

// Restored while the window is not yet shown, the docks take their smallest
// widths: once it shows with its size, the state is given again, so the
// sheets come back as wide as the user left them with the pages on top he
// left; a layout saved on the other reading side goes over to this one.
class ShownDockState : public QObject {
public:
    ShownDockState(CMainFrame& frame, QByteArray state, bool otherSide)
        : QObject(&frame), m_frame(frame), m_state(std::move(state)), m_bOtherSide(otherSide) {
        frame.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_frame && event->type() == QEvent::Show) {
            m_frame.removeEventFilter(this);
            m_frame.restoreState(m_state);
            if (m_bOtherSide) mirrorDockSides(m_frame);
            deleteLater();
        }
        return false;
    }

private:
    CMainFrame& m_frame;
    QByteArray m_state;
    bool m_bOtherSide;
};

}  // namespace

void CMainFrame::RestoreDockState() {
    for (CTrueColorToolBar* bar : m_wndToolBar)
        if (bar && toolBarArea(bar) == Qt::NoToolBarArea) addToolBar(Qt::TopToolBarArea, bar);
    // This library's saved state decides positions and visibility; without
    // one (or with one that no longer fits the bars) the first start's row is
    // used. Another library's layout is never taken.
    auto settings = profile();
    const QByteArray state = settings.value(dockStateKey(m_share.m_strCurrentFolder)).toByteArray();
    if (state.isEmpty() || !restoreState(state)) {
        DockToolBarsFirstStart();
        return;
    }
    const QString side = settings.value(dockSideKey(m_share.m_strCurrentFolder)).toString();
    Qt::DockWidgetArea saved = Qt::NoDockWidgetArea;
    if (side == QLatin1String("right")) saved = Qt::RightDockWidgetArea;
    else if (side == QLatin1String("left")) saved = Qt::LeftDockWidgetArea;
    // A layout saved before the side was kept: the Book sheet's side tells.
    else if (BookDock()) saved = dockWidgetArea(BookDock());
    const bool otherSide =
        (saved == Qt::LeftDockWidgetArea || saved == Qt::RightDockWidgetArea) && saved != sheetsReadingSide(m_share);
    new ShownDockState(*this, state, otherSide);
}

void CMainFrame::SaveDockState() {
    auto settings = profile();
    settings.setValue(dockStateKey(m_share.m_strCurrentFolder), saveState());
    settings.setValue(dockSideKey(m_share.m_strCurrentFolder),
                      sheetsReadingSide(m_share) == Qt::RightDockWidgetArea ? QStringLiteral("right") : QStringLiteral("left"));
    // The one layout of all libraries that earlier runs kept.
    settings.remove(QStringLiteral("velmora2DockState/State"));
}
