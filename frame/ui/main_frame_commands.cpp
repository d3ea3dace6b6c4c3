// The main frame's commands: one table from command number to handler and
// enabling rule, reached from the menus, the context menus of the book
// views, the frame's keys and the commands dialogs send to the frame.
#include "app/core/vlm1_app.h"
#include "controls/core/help_context.h"
#include "frame/core/accelerator_table.h"
#include "controls/ui/n_status.h"
#include "frame/ui/main_frame.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <cstdio>

namespace {

constexpr std::uint32_t kBookSheet = 20101, kJumpToPage = 20105, kBookIdentity = 20106;
constexpr std::uint32_t kToggleContents = 20108, kToggleCommentary = 20109, kToggleFootnotes = 20110;
constexpr std::uint32_t kExit = 20111, kSaveAsCard = 20305;
constexpr std::uint32_t kNextWindow = 20501, kCloseWindow = 20502, kCloseOthers = 20503, kCloseAll = 20504;
constexpr std::uint32_t kRangeSheet = 20202, kAqaedSheet = 20425;
constexpr std::uint32_t kContextHelp = 1616, kCopyWithReference = 1626, kSwitchInputLanguage = 1629;

}  // namespace

void CMainFrame::InstallCommands() {
    const auto always = [] { return true; };
    const auto bookOpen = [this] { return ActiveBookFrame() != nullptr; };
    const auto twoBooks = [this] { return BookFrames().size() >= 2; };
    const auto selection = [this] {
        const CStudy* view = ActiveTextView();
        return view && view->m_nSelStart != view->m_nSelEnd;
    };
    const auto toggle = [this](std::uint32_t id) {
        return [this, id] {
            CSplitfrm* f = ActiveBookFrame();
            if (!f) return;
            if (id == kToggleContents) f->ToggleContents();
            else f->ToggleRow(id == kToggleCommentary ? vlm::kCommentaryRow : vlm::kFootnoteRow);
        };
    };
    m_commands = {
        {kBookSheet, {always, [this] {
             if (!m_pBookDock) return;
             m_pBookDock->show();
             m_pBookDock->raise();
             m_pBookDock->activateWindow();
         }}},
        {kJumpToPage, {bookOpen, [this] { ReadingCommand(kJumpToPage); }}},
        {kBookIdentity, {bookOpen, [this] {
             CSplitfrm* f = ActiveBookFrame();
             if (f) m_parts.ShowBookIdentity(*this, f->m_nBook, this);
         }}},
        {kToggleContents, {bookOpen, toggle(kToggleContents)}},
        {kToggleCommentary, {bookOpen, toggle(kToggleCommentary)}},
        {kToggleFootnotes, {bookOpen, toggle(kToggleFootnotes)}},
        {kExit, {always, [this] { close(); }}},
        {kSaveAsCard, {selection, [this] { ReadingCommand(kSaveAsCard); }}},
        {kCopyWithReference, {selection, [this] { ReadingCommand(kCopyWithReference); }}},
        {kNextWindow, {twoBooks, [this] {
             m_mdi->activateNextSubWindow();
             ActiveBookChanged();
         }}},
        {kCloseWindow, {bookOpen, [this] {
             if (QMdiSubWindow* sub = m_mdi->activeSubWindow()) sub->close();
         }}},
        {kCloseOthers, {twoBooks, [this] {
             QMdiSubWindow* active = m_mdi->activeSubWindow();
             for (QMdiSubWindow* sub : m_mdi->subWindowList())
                 if (sub != active) sub->close();
             ActiveBookChanged();
         }}},
        {kCloseAll, {bookOpen, [this] {
             OnCloseAllWindows();
             ActiveBookChanged();
         }}},
        {kRangeSheet, {always, [this] { m_parts.RunRangeSheet(*this); }}},
        {kAqaedSheet, {always, [this] {
             if (!m_pAqaedDock) return;
             m_pAqaedDock->show();
             // Beside the Book sheet, in the whole height of the side.
             if (m_pBookDock && m_pBookDock->isVisible() && tabifiedDockWidgets(m_pBookDock).isEmpty())
                 tabifyDockWidget(m_pBookDock, m_pAqaedDock);
             m_pAqaedDock->raise();
         }}},
        {kContextHelp, {always, [this] { OnContextHelp(); }}},
        {kSwitchInputLanguage, {always, [this] { OnSwitchInputLanguage(); }}},
    };

    // Every menu item runs its command; items without one stay disabled.
    const auto connectMenu = [this](QMenu* menu, const auto& self) -> void {
        if (!menu) return;
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction* a : menu->actions())
                if (!a->menu() && !a->isSeparator()) a->setEnabled(CommandEnabled(a->data().toUInt()));
        });
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                self(a->menu(), self);
            } else if (!a->isSeparator()) {
                const std::uint32_t id = a->data().toUInt();
                connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
            }
        }
    };
    for (QMenu* menu : m_menuGroups) connectMenu(menu, connectMenu);
    for (QMenu* menu : {m_menuSelection, m_menuNoSelection, m_menuImage}) connectMenu(menu, connectMenu);

    for (const auto& a : vlm::frame::frameAccelerators())
        m_accelerators.push_back({QKeySequence::fromString(QString::fromLatin1(a.keys)), a.command});
    qApp->installEventFilter(this);
}

bool CMainFrame::HasCommand(std::uint32_t id) const { return m_commands.count(id) != 0; }

bool CMainFrame::CommandEnabled(std::uint32_t id) const {
    const auto it = m_commands.find(id);
    return it != m_commands.end() && it->second.enabled();
}

bool CMainFrame::OnCommand(std::uint32_t id) {
    if (!CommandEnabled(id)) return false;
    // The handler may close the frame: keep a copy.
    const auto run = m_commands.at(id).run;
    run();
    return true;
}

std::optional<std::uint32_t> CMainFrame::AcceleratorCommand(const QKeyEvent& event) const {
    if (event.key() == 0 || event.key() == Qt::Key_unknown) return std::nullopt;
    const QKeySequence pressed(event.keyCombination());
    for (const auto& [keys, command] : m_accelerators)
        if (keys == pressed && CommandEnabled(command)) return command;
    return std::nullopt;
}

bool CMainFrame::InsideDockedSheet(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const QDockWidget*>(w)) return true;
    return false;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The frame's keys come before the focused control's while the main
    // window is active, but only for commands that run now; other keys go on.
    // The docked sheets are windows of their own with their own keys.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && QApplication::activeWindow() == this &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this &&
        !InsideDockedSheet(static_cast<QWidget*>(watched))) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (const auto command = AcceleratorCommand(*key)) {
            key->accept();
            if (type == QEvent::KeyPress) OnCommand(*command);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::OnSwitchInputLanguage() { m_app.NextLanguage(); }

void CMainFrame::OnContextHelp() {
    char key[16];
    std::snprintf(key, sizeof key, "%05d%05d", g_nHelpWindowId.load(), g_nHelpControlId.load());
    // The help tip that shows the key's text comes with the help window.
    m_strContextHelpKey = key;
}

void CMainFrame::ApplyDisplayStyles() {
    // The status panes read their font when they paint.
    if (m_statusBar) m_statusBar->update();
    QMdiSubWindow* top = m_mdi ? m_mdi->activeSubWindow() : nullptr;
    for (CSplitfrm* f : BookFrames()) {
        for (int part = 0; part < 3; ++part) {
            if (CStudy* v = f->View(part)) {
                v->InitDisplay();
                v->Redraw();
            }
        }
        if (f->Contents() && f->Contents()->isVisible()) f->Contents()->update();
    }
    if (!top) return;
    m_mdi->setActiveSubWindow(top);
    if (top->widget()) top->widget()->setFocus();
}
