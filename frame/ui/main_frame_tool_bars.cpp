// The main window's nine tool bars: built from the bar table with the picture
// strips of the chosen icon size, docked in one row on a first start or as the
// saved dock state says, and changed through the tool-bar dialog.
#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "app/core/program_settings.h"
#include "app/core/share.h"
#include "controls/ui/true_color_tool_bar.h"
#include "frame/core/tool_bar_layout.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

using namespace vlm::frame;

namespace {

// Button pictures that point along the reading direction.
bool pointsAlongReading(int command) {
    using namespace vlm::command;
    // These buttons are mirrored only when the layout runs right to left.
    switch (static_cast<std::uint32_t>(command)) {
    case kJumpToPage: case kNextHitBook: case kPreviousHitBook: case kNextCard: case kPreviousCard:
    case kUndo: case kRedo: case kFirstAttachmentButton: case kNextAttachmentButton: case kPreviousAttachmentButton:
    case kLastAttachmentButton:
        return true;
    default:
        return false;
    }
}

// Each strip is a PNG resource named after its bitmap id.
QImage toolBarStrip(int bitmapId) { return QImage(QStringLiteral(":/toolbar/%1.png").arg(bitmapId)); }

}  // namespace

int CMainFrame::ReadToolbar() {
    // The saved icon size gives the button size and the first strip's id; bar i uses strip
    // bitmapBase + i.
    const auto pictures = toolBarPictures(static_cast<int>(m_barSettings.m_nToolBarIconSize));
    m_nToolBarButtonSize = pictures.buttonSize;
    const bool mirrored = QApplication::layoutDirection() == Qt::RightToLeft;
    const auto& layouts = toolBarButtons();
    for (int i = 0; i < kToolBars; ++i) {
        const auto& layout = layouts[static_cast<std::size_t>(i)];
        auto* bar = new CTrueColorToolBar(this);
        // Bar names step by 100 per bar: bar 2 is named after kFirstToolBarId + 200.
        bar->setObjectName(QStringLiteral("ToolBar%1").arg(kFirstToolBarId + 100 * i));
        bar->setSources(toolBarStrip, dropDownMenuCommands);
        // A strip that fails to load, or has fewer pictures than the bar has buttons, ends the
        // build with -1; bars already added stay.
        if (!bar->LoadTrueColorToolBar(pictures.buttonSize, pictures.bitmapBase + i, 0, 0) ||
            bar->images(CTrueColorToolBar::Normal).size() < layout.buttons.size()) {
            delete bar;
            return -1;
        }
        bar->setIconSize(QSize(pictures.buttonSize, pictures.buttonSize));
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        for (std::size_t b = 0; b < layout.buttons.size(); ++b)
            bar->addButton(layout.buttons[b], static_cast<int>(b), mirrored && pointsAlongReading(layout.buttons[b]));
        const std::string& menuTitle = m_layout.titles[static_cast<std::size_t>(i)];
        // Without a menu title the bar keeps the table's English title.
        const QString title = menuTitle.empty() ? QString::fromLatin1(layout.englishTitle)
                                                : MenuText(barTitleFromMenuTitle(menuTitle)).trimmed();
        bar->setWindowTitle(title);
        // Buttons are refreshed right after each command, without waiting for the timer.
        connect(bar, &CTrueColorToolBar::commandChosen, this, [this](int command) {
            OnCommand(static_cast<std::uint32_t>(command));
            UpdateToolBarButtons();
        });
        addToolBar(Qt::TopToolBarArea, bar);
        m_wndToolBar[static_cast<std::size_t>(i)] = bar;
    }
    for (const auto& d : toolBarDropDowns())
        m_wndToolBar[static_cast<std::size_t>(d.bar)]->AddDropDownButton(this, d.button, d.menu);
    // Buttons follow their commands' state as menus do when they open: the
    // state changes with the active window, the selection and the search.
    auto* update = new QTimer(this);
    connect(update, &QTimer::timeout, this, &CMainFrame::UpdateToolBarButtons);
    // The timer fires every 250 ms for the frame's life.
    update->start(250);
    UpdateToolBarButtons();
    return 0;
}

void CMainFrame::setToolbar(int mode) {
    // Tool tips are set in every mode; mode 1 changes nothing else.
    for (CTrueColorToolBar* bar : m_wndToolBar)
        if (bar) bar->SetToolTips(m_barSettings.m_bToolBarTips != 0);
    if (mode == 1) return;
    for (std::size_t i = 0; i < m_wndToolBar.size(); ++i)
        if (m_wndToolBar[i]) m_wndToolBar[i]->setVisible(m_barSettings.m_bToolBarVisible[i] != 0);
    // The saved visibility is applied; only when no settings were read are the bars also docked in
    // rows.
    if (m_bSettingsRead) return;
    DockToolBarsFirstStart();
}

void CMainFrame::DockToolBarsFirstStart() {
    // Every bar is taken off and put back row by row, with a break before each row after the
    // first.
    for (CTrueColorToolBar* bar : m_wndToolBar)
        if (bar) removeToolBar(bar);
    const int width = IntendedWidth();
    // The rows are worked out from the intended width, the button size and each bar's width hint.
    const auto rows = firstStartRows(width, m_nToolBarButtonSize, [this](int i) {
        return m_wndToolBar[static_cast<std::size_t>(i)]->sizeHint().width();
    });
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) addToolBarBreak(Qt::TopToolBarArea);
        for (const int i : rows[r]) {
            CTrueColorToolBar* bar = m_wndToolBar[static_cast<std::size_t>(i)];
            addToolBar(Qt::TopToolBarArea, bar);
            bar->setVisible(m_barSettings.m_bToolBarVisible[static_cast<std::size_t>(i)] != 0);
        }
    }
}

int CMainFrame::IntendedWidth() const {
    if (isVisible()) return width();
    // The frame is not shown yet: the width it will open with.
    const vlm::WindowPlacement& p = m_program.m_settings.g_wpMainWindow;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    // Maximised, or a placement with no width, uses the screen width (1024 with no screen);
    // otherwise at least 580: a placement 400 wide gives 580.
    if (p.showCmd == vlm::WindowPlacement::kShowMaximized || p.right <= p.left) return screenWidth;
    return std::max(p.right - p.left, 580);
}

void CMainFrame::UpdateToolBarButtons() {
    // One look at the state for every button: it lists a folder.
    const FrameState state = CurrentState();
    for (CTrueColorToolBar* bar : m_wndToolBar) {
        if (!bar) continue;
        for (QAction* a : bar->actions()) {
            // Actions whose data is 0 keep their state.
            const std::uint32_t id = a->data().toUInt();
            if (id != 0) a->setEnabled(CommandEnabledIn(id, state));
        }
    }
}

void CMainFrame::OnToolbarOptions() {
    ToolBarChoice choice;
    for (std::size_t i = 0; i < m_wndToolBar.size(); ++i) {
        // The stored flags are first brought up to the bars as shown now, and the dialog starts
        // from them.
        const int shown = m_wndToolBar[i] && !m_wndToolBar[i]->isHidden() ? 1 : 0;
        m_barSettings.m_bToolBarVisible[i] = static_cast<std::uint32_t>(shown);
        choice.bars[i] = shown;
    }
    choice.toolTips = static_cast<int>(m_barSettings.m_bToolBarTips);
    choice.iconSize = static_cast<int>(m_barSettings.m_nToolBarIconSize);
    if (!m_parts.RunToolBarDialog(*this, choice)) return;

    bool visibilityChanged = false;
    for (std::size_t i = 0; i < m_wndToolBar.size(); ++i)
        visibilityChanged |= static_cast<int>(m_barSettings.m_bToolBarVisible[i]) != (choice.bars[i] != 0);
    const bool tipsChanged = static_cast<int>(m_barSettings.m_bToolBarTips) != (choice.toolTips != 0);
    m_barSettings.m_bToolBarTips = choice.toolTips != 0 ? 1 : 0;
    // A visibility change applies everything again; a change of tool tips alone takes mode 1.
    if (visibilityChanged) {
        for (std::size_t i = 0; i < m_wndToolBar.size(); ++i)
            m_barSettings.m_bToolBarVisible[i] = choice.bars[i] != 0 ? 1 : 0;
        setToolbar(0);
    } else if (tipsChanged) {
        setToolbar(1);
    }
    if (static_cast<int>(m_barSettings.m_nToolBarIconSize) != choice.iconSize) {
        m_barSettings.m_nToolBarIconSize = static_cast<std::uint32_t>(choice.iconSize);
        // The new icon size is stored at once, but only a restart builds bars with it.
        if (m_share.MessBox(vlm::message::kRestartForChange) == vlm::kYes) RestartProgram();
    }
}

void CMainFrame::RedockToolBars() {
    // Clearing the flag for this one call makes setToolbar dock as on a first start; afterwards it
    // is set true, whatever it was before.
    m_bSettingsRead = false;
    setToolbar(0);
    m_bSettingsRead = true;
}
