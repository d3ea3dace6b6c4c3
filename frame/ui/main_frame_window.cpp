// Window-level behaviour of the main frame: its minimum size, its caption,
// menu mnemonics typed on an Arabic or Farsi keyboard, the tool tips of its
// command buttons and the reaction to changed system settings.
#include "app/core/ui_string_numbers.h"
#include "app/core/program_lists.h"
#include "app/core/share.h"
#include "controls/ui/n_status.h"
#include "controls/ui/tip_views.h"
#include "frame/core/menu_char.h"
#include "frame/ui/main_frame.h"
#include "reader/ui/splitfrm.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kMinWidth = 580, kMinHeight = 260;
constexpr char kQuoteOpen = '\xAB', kQuoteClose = '\xBB', kRightToLeftMark = '\xFE';

// The command a widget of the frame stands for: a tool button's action or a
// menu item; 0 for anything else.
std::uint32_t commandOf(QObject* watched) {
    if (auto* button = qobject_cast<QToolButton*>(watched))
        if (QAction* a = button->defaultAction()) return a->data().toUInt();
    return watched->property("command").toUInt();
}

}  // namespace

void CMainFrame::InstallWindowBehaviour() {
    setMinimumSize(kMinWidth, kMinHeight);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { DrawCaption(); });
    const auto screenChanged = [this] {
        // Several notices of one change come together: handle them once.
        if (m_bSettingChangePending) return;
        m_bSettingChangePending = true;
        QTimer::singleShot(0, this, [this] { OnSettingChange(); });
    };
    for (QScreen* screen : QGuiApplication::screens()) {
        connect(screen, &QScreen::geometryChanged, this, screenChanged);
        connect(screen, &QScreen::availableGeometryChanged, this, screenChanged);
    }
    m_onSettingNotice = screenChanged;
}

void CMainFrame::DrawCaption() {
    // The program's own caption in the interface language; the window
    // manager draws and shapes it.
    std::string caption;
    const std::string program = m_share.UiString(vlm::ui_string::kProgramName);
    CSplitfrm* book = ActiveBookFrame();
    auto* sub = book ? qobject_cast<QMdiSubWindow*>(book->parentWidget()) : nullptr;
    if (book) book->SavePlacement();
    if (sub && sub->isMaximized()) {
        // The MDI area would add the book's own title to the frame's.
        if (!sub->windowTitle().isEmpty()) sub->setWindowTitle(QString());
        caption = std::string(1, kQuoteOpen) + " " + program + " - " + book->m_strTitle + kRightToLeftMark + " " + kQuoteClose;
    } else {
        caption = std::string(1, kQuoteOpen) + " " + program + kRightToLeftMark + " " + kQuoteClose;
    }
    const QString title = m_share.CodeToUnicode(caption);
    if (windowTitle() != title) setWindowTitle(title);
}

bool CMainFrame::OnMenuChar(QObject* watched, QKeyEvent& key) {
    const QString typed = key.text();
    if (typed.size() != 1 || typed[0].unicode() >= 128 || !typed[0].isLetterOrNumber()) return false;
    const int language = m_share.TypingLanguage;
    if (language != vlm::kLangArabic && language != vlm::kLangFarsi) return false;
    const char c = vlm::frame::menuCharacter(typed[0].unicode(), language,
                                             [this](char16_t latin) { return m_share.LatinToLocal(latin); });
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        std::vector<const MenuString*> records;
        const auto actions = menu->actions();
        for (QAction* a : actions) {
            const MenuString* record = nullptr;
            if (!a->isSeparator())
                for (const MenuString& r : m_lists.m_menu.records)
                    if (r.id == a->data().toUInt()) {
                        record = &r;
                        break;
                    }
            records.push_back(record);
        }
        const auto item = vlm::frame::menuItemOf(records, c);
        if (!item) return false;
        QAction* a = actions[static_cast<qsizetype>(*item)];
        if (!a->isEnabled()) return true;
        if (a->menu()) menu->setActiveAction(a);
        else a->trigger(), menu->close();
        return true;
    }
    // Alt and a letter over the frame: the menu-bar group with that mnemonic.
    if (!(key.modifiers() & Qt::AltModifier)) return false;
    const auto group = vlm::frame::menuGroupOf(m_lists.m_menu, c);
    if (!group || *group >= 8) return false;
    const auto bar = menuBar()->actions();
    if (*group >= bar.size()) return false;
    QAction* groupAction = nullptr;
    for (QAction* a : bar)
        if (a->menu() == m_menuGroups[static_cast<std::size_t>(*group)]) groupAction = a;
    if (!groupAction) return false;
    menuBar()->setActiveAction(groupAction);
    return true;
}

void CMainFrame::OnSettingChange() {
    m_bSettingChangePending = false;
    m_share.ApplySystemColors(m_share.TextStyles.styles);
    const int base = CNStatus::ScreenBaseWidth();
    if (base != m_nStatusBarWidth) {
        m_nStatusBarWidth = base;
        if (m_statusBar) m_statusBar->SetPaneWidths(base);
    }
    ApplyDisplayStyles();
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        if (m_onSettingNotice) m_onSettingNotice();
}

bool CMainFrame::ShowCommandTip(QObject* watched, QHelpEvent& help) {
    const std::uint32_t id = commandOf(watched);
    if (id == 0) return false;
    const MenuString* record = nullptr;
    for (const MenuString& r : m_lists.m_menu.records)
        if (r.id == id) record = &r;
    // Buttons that stand for no menu command keep their own tips.
    if (!record) return false;
    const std::string& tip = record->toolTip;
    if (tip.empty()) vlm::controls::HideToolTip();
    else vlm::controls::ShowToolTip(tip, help.globalPos(), qobject_cast<QWidget*>(watched));
    return true;
}
