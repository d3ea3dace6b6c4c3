#include "navigation/ui/navigation_sheet_dock.h"

#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/image_button_with_style.h"

#include <QEvent>
#include <QMainWindow>

namespace vlm::nav {

NavigationSheetDock::NavigationSheetDock(CShare& texts, const char* name, int caption, QWidget* parent)
    : QDockWidget(parent) {
    setObjectName(QString::fromLatin1(name) + QStringLiteral("Dock"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    // It keeps its placement record, in the order the sheets are made, though
    // the main window's dock state is what places it.
    m_pSheet = new CAllControlsSheet("", true, nullptr, 0);
    m_pSheet->setObjectName(QString::fromLatin1(name));
    m_pSheet->setWindowFlags(Qt::Widget);
    m_pSheet->m_bModeless = true;
    m_pSheet->m_nCaptionNumber = caption;
    m_pSheet->m_nOkCaptionNumber = vlm::ui_string::kOk;
    setWindowTitle(texts.CodeToUnicode(texts.Caption(caption)));
    setMinimumWidth(440);
}

void NavigationSheetDock::FinishSheet() {
    if (auto* apply = m_pSheet->button(CAllControlsSheet::IdApply)) apply->hide();
    setWidget(m_pSheet);
    m_pSheet->ensureInitialised();
    m_pSheet->installEventFilter(this);
}

bool NavigationSheetDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pSheet) {
        if (event->type() == QEvent::Hide && isVisible() && !m_pSheet->isVisibleTo(this)) hide();
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) m_pSheet->RelayoutButtons();
    }
    return QDockWidget::eventFilter(watched, event);
}

void NavigationSheetDock::JoinBookSheet() {
    if (m_bJoined || isFloating()) return;
    m_bJoined = true;
    auto* main = qobject_cast<QMainWindow*>(parentWidget());
    auto* book = main ? main->findChild<QDockWidget*>(QStringLiteral("BookSheetDock"), Qt::FindDirectChildrenOnly) : nullptr;
    if (!book || book == this || main->dockWidgetArea(book) != main->dockWidgetArea(this)) return;
    // Already a tab there (the saved layout put it back): the page the user
    // left on top stays on top.
    if (main->tabifiedDockWidgets(book).contains(this)) return;
    main->tabifyDockWidget(book, this);
    raise();
}

void NavigationSheetDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    JoinBookSheet();
    if (!m_pSheet->isVisibleTo(this)) m_pSheet->show();
}

}  // namespace vlm::nav
