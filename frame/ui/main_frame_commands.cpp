// The main frame's commands: one table from command number to handler and
// enabling rule, reached from the menus, the context menus of the book
// views, the frame's keys and the commands dialogs send to the frame.
#include "app/core/command_numbers.h"
#include "controls/core/help_context.h"
#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/program_settings.h"
#include "app/core/program_status.h"
#include "app/core/share.h"
#include "app/core/status_line.h"
#include "frame/core/command_table.h"
#include "controls/ui/n_status.h"
#include "search/ui/search_session.h"
#include "controls/ui/true_color_tool_bar.h"
#include "controls/ui/psetup.h"
#include "frame/ui/main_frame.h"
#include "frame/ui/appendices_link.h"
#include "frame/ui/options_sheet_link.h"
#include "frame/ui/tools_sheet_link.h"
#include "reader/ui/picture_commands.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

#include <cstdio>

using namespace vlm::frame;

namespace {

using namespace vlm::command;
// The position of each command in this list is the kind number handed to the tools link, so
// kVerses at index 4 runs ShowReferenceKind(4); the loop in InstallCommands counts to 8, which is
// this list's length.
constexpr std::uint32_t kReferenceKinds[] = {kWords, kNames, kPlaces, kToolSubjects,
                                            kVerses, kSayings, kTerms, kBooksCited};
// The Options sheet's pages run styles, keyboard, general, ...: the language is on General.
constexpr int kOptionsGeneralPage = 2;
// The bar that holds the Pictures bar's drop-down buttons.
constexpr int kPicturesBar = 8;
// The book views' appendix steps and the Pictures bar's buttons of the same steps.
constexpr std::uint32_t kAppendixSteps[] = {kFirstAttachment, kNextAttachment, kPreviousAttachment, kLastAttachment},
                        kAppendixButtons[] = {kFirstAttachmentButton, kNextAttachmentButton, kPreviousAttachmentButton,
                                              kLastAttachmentButton};

}  // namespace

// Fills m_commands, then wires the menus, accelerators and application event filter. Pointers such
// as m_pHelpLink and m_pAppendices are tested once, here, so a link set later never gets its
// commands. Commands added through SetCommand before this call are wiped by the assignment below.
void CMainFrame::InstallCommands() {
    const auto always = [] { return true; };
    // The rules are evaluated each time a menu opens or a command runs, not at install time, so
    // they follow the active window.
    const auto bookOpen = [this] { return ActiveBookFrame() != nullptr; };
    const auto twoBooks = [this] { return BookFrames().size() >= 2; };
    // Equal start and end mean only a caret, so a selection needs at least one character between
    // them.
    const auto selection = [this] {
        const CStudy* view = ActiveTextView();
        return view && view->m_nSelStart != view->m_nSelEnd;
    };
    const auto resultLoaded = [this] { return ResultCommandsEnabled(); };
    const auto resultAndBook = [this] { return ResultCommandsEnabled() && ActiveBookFrame() != nullptr; };
    // Builds one handler per id. Only kToggleContents opens the contents pane, kToggleCommentary
    // picks the commentary row, and every other id falls to the footnote row.
    const auto toggle = [this](std::uint32_t id) {
        return [this, id] {
            CSplitfrm* f = ActiveBookFrame();
            if (!f) return;
            if (id == kToggleContents) f->ToggleContents();
            else f->ToggleRow(id == kToggleCommentary ? vlm::reader::kCommentaryRow : vlm::reader::kFootnoteRow);
        };
    };
    // Each entry pairs an enabling function with the function that runs the command; the map is
    // keyed by command number.
    m_commands = {
        {kBookSheet, {always, [this] {
             // The rule is always, so with no Book dock the command is enabled but does nothing.
             if (!m_pBookDock) return;
             m_pBookDock->show();
             m_pBookDock->raise();
             m_pBookDock->activateWindow();
             // The sheet hands the keyboard to its list: F6, then Enter opens a book.
             m_pBookDock->setFocus(Qt::ShortcutFocusReason);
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
        {kCopyWithReference, {always, [this] { OnCopyWithSource(); }}},
        {kCopy, {always, [this] { OnCopySelection(); }}},
        {kSearchSelection, {always, [this] { OnSearchSelection(); }}},
        {kReportError, {always, [this] { OnReportError(); }}},
        {kPrintBlock, {selection, [this] { OnPrintBlock(); }}},
        {kDropSelection, {selection, [this] { OnDropSelection(); }}},
        {kCascade, {twoBooks, [this] { m_mdi->cascadeSubWindows(); }}},
        {kTile, {twoBooks, [this] { m_mdi->tileSubWindows(); }}},
        {kArrange, {twoBooks, [this] { ArrangeIcons(); }}},
        {kNextWindow, {twoBooks, [this] {
             m_mdi->activateNextSubWindow();
             ActiveBookChanged();
         }}},
        {kCloseWindow, {bookOpen, [this] {
             // close() sends the sub-window its close event, which the book window may refuse.
             if (QMdiSubWindow* sub = m_mdi->activeSubWindow()) sub->close();
         }}},
        {kCloseOthers, {twoBooks, [this] {
             QMdiSubWindow* active = m_mdi->activeSubWindow();
             // The list is taken once before any window closes, and the active window is left
             // open.
             for (QMdiSubWindow* sub : m_mdi->subWindowList())
                 if (sub != active) sub->close();
             ActiveBookChanged();
         }}},
        {kCloseAll, {bookOpen, [this] {
             OnCloseAllWindows();
             ActiveBookChanged();
         }}},
        {kTafsir, {always, [this] {
             // Tafsir, All Contents, Favorites and Comments open tools-link pages 0, 2, 3 and 4
             // respectively.
             if (m_pToolsLink) m_pToolsLink->ShowPage(0);
         }}},
        {kAllContents, {always, [this] {
             if (m_pToolsLink) m_pToolsLink->ShowPage(2);
         }}},
        {kFavorites, {always, [this] {
             if (m_pToolsLink) m_pToolsLink->ShowPage(3);
         }}},
        {kAddFavorite, {[this] { return m_pToolsLink != nullptr; }, [this] { m_pToolsLink->AddFavorite(); }}},
        {kComments, {always, [this] {
             if (m_pToolsLink) m_pToolsLink->ShowPage(4);
         }}},
        {kAddComment, {[this] { return m_pToolsLink != nullptr; }, [this] { m_pToolsLink->AddComment(); }}},
        {kNextToolItem, {[this] { return m_pToolsLink && m_pToolsLink->ActivePageHasItems(); }, [this] {
             // Next and Previous share NextItem, with 1 and 2 as the argument.
             m_pToolsLink->NextItem(1);
         }}},
        {kPreviousToolItem, {[this] { return m_pToolsLink && m_pToolsLink->ActivePageHasItems(); }, [this] {
             m_pToolsLink->NextItem(2);
         }}},
        {kToolBarOptions, {always, [this] { OnToolbarOptions(); }}},
        {kOptions, {always, [this] { OnOptions(); }}},
        {kInterfaceLanguage, {always, [this] { OnOptions(kOptionsGeneralPage); }}},
        {kStopSearch, {always, [this] { OnStopSearch(); }}},
        {kPrintSetup, {always, [this] {
             // A modal dialog on the stack, destroyed when exec returns.
             CPsetup setup(this);
             setup.exec();
         }}},
        {kAhkamSheet, {always, [this] {
             if (!m_pAhkamDock) return;
             m_pAhkamDock->show();
             m_pAhkamDock->raise();
             m_pAhkamDock->activateWindow();
         }}},
        {kNextAnswer, {[this] { return m_pRulingsAnswers && m_pRulingsAnswers->HasAnswers(); },
                       [this] { m_pRulingsAnswers->ShowItem(1); }}},
        {kPreviousAnswer, {[this] { return m_pRulingsAnswers && m_pRulingsAnswers->HasAnswers(); },
                           [this] { m_pRulingsAnswers->ShowItem(2); }}},
        {kNextBeliefCard, {[this] { return m_pBeliefsCards != nullptr; }, [this] { m_pBeliefsCards->NextCard(); }}},
        {kPreviousBeliefCard, {[this] { return m_pBeliefsCards != nullptr; }, [this] { m_pBeliefsCards->PreviousCard(); }}},
        {kSubjectSheet, {always, [this] {
             if (!m_pSubjectDock) return;
             m_pSubjectDock->show();
             m_pSubjectDock->raise();
             m_pSubjectDock->activateWindow();
         }}},
        {kNextCard, {[this] { return m_pSubjectLink != nullptr; }, [this] { m_pSubjectLink->NextCard(); }}},
        {kPreviousCard, {[this] { return m_pSubjectLink != nullptr; }, [this] { m_pSubjectLink->PreviousCard(); }}},
        {kSearch, {always, [this] { OnSearching(); }}},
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
        {kShowSearchResults, {resultLoaded, [this] { OnShowSearchResults(); }}},
        {kShowSearchHits, {resultLoaded, [this] { OnShowSearchHits(); }}},
        {kNextHit, {resultAndBook, [this] { OnHitNavigation(false); }}},
        {kPreviousHit, {resultAndBook, [this] { OnHitNavigation(true); }}},
        {kNextHitBook, {resultAndBook, [this] { OnBookNavigation(false); }}},
        {kPreviousHitBook, {resultAndBook, [this] { OnBookNavigation(true); }}},
    };

    // operator[] replaces any entry already set for these ids.
    for (int kind = 0; kind < 8; ++kind)
        m_commands[kReferenceKinds[kind]] = {always, [this, kind] {
            if (m_pToolsLink) m_pToolsLink->ShowReferenceKind(kind);
        }};
    // The slot range is inclusive at both ends. emplace leaves an existing entry in place, unlike
    // the [] assignments around it.
    for (std::uint32_t id = kFirstWindowSlot; id <= kLastWindowSlot; ++id)
        m_commands.emplace(id, FrameCommand{always, [this, id] { OnWindowSlot(id); }});
    // Without a help link these ids get no handler: CommandEnabledIn reports them disabled and
    // TraceCommandsWithoutHandler lists them.
    if (m_pHelpLink) {
        m_commands[kHelpWindow] = {always, [this] { m_pHelpLink->ShowHelpWindow(); }};
        // F1 over the main window: the framework's help, which there is the help window.
        m_commands[kFrameworkHelp] = {always, [this] { m_pHelpLink->ShowHelpWindow(); }};
        // Using Context Help and About: the tip on the command's own topic id.
        for (const std::uint32_t id : {kHelpOnHelp, kHelpOnHelp + 1})
            m_commands[id] = {always, [this, id] {
                // The key is five zeros followed by the decimal id, so an id of 123 gives
                // "00000123".
                m_strContextHelpKey = "00000" + std::to_string(id);
                m_pHelpLink->ShowHelpKey(m_strContextHelpKey);
            }};
    }
    if (m_pAppendices) {
        m_commands[kAppendices] = {always, [this] { m_pAppendices->ShowAppendices(); }};
        m_commands[kExportPersonalBook] = {bookOpen, [this] { m_pAppendices->ExportPersonalBook(); }};
        // k runs 0 to 3 and is cast to the Step with that value; the two arrays list first, next,
        // previous and last in that order, so a view step and its bar button run the same step.
        for (int k = 0; k < 4; ++k) {
            const auto step = static_cast<AppendicesLink::Step>(k);
            m_commands[kAppendixSteps[k]] = {bookOpen, [this, step] { m_pAppendices->StepAppendix(step); }};
            m_commands[kAppendixButtons[k]] = {bookOpen, [this, step] { m_pAppendices->StepAppendix(step); }};
        }
    }
    // The picture commands go to the active book window's picture view.
    for (int id = static_cast<int>(kRotateLeft); id <= static_cast<int>(kPrintPreview); ++id) {
        const auto picture = [this] {
            const CSplitfrm* f = ActiveBookFrame();
            return f ? f->Picture() : nullptr;
        };
        m_commands[static_cast<std::uint32_t>(id)] = {[picture, id] { return vlm::reader::PictureCommandEnabled(picture(), id); },
                                                      [this, picture, id] { vlm::reader::RunPictureCommand(m_share, m_library, m_program.m_settings, picture(), id); }};
    }
    // The drop-down buttons open their menus as their arrows do.
    for (const std::uint32_t id : {kRotateMenu, kFilterMenu}) {
        const auto picture = [this] {
            const CSplitfrm* f = ActiveBookFrame();
            return f ? f->Picture() : nullptr;
        };
        m_commands[id] = {[picture, id] { return vlm::reader::PictureCommandEnabled(picture(), static_cast<int>(id)); },
                          [this, id] {
                              // The menu opens below the button, at its bottom-left corner in
                              // screen coordinates.
                              CTrueColorToolBar* bar = ToolBar(kPicturesBar);
                              QToolButton* button = bar ? bar->buttonOf(static_cast<int>(id)) : nullptr;
                              if (button && button->menu())
                                  button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
                          }};
    }

    // Every menu item runs its command; items without one stay disabled.
    const auto connectMenu = [this](QMenu* menu, const auto& self) -> void {
        if (!menu) return;
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateActions);
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                self(a->menu(), self);
            } else if (!a->isSeparator()) {
                const std::uint32_t id = a->data().toUInt();
                connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
            }
        }
    };
    // The context menus of the book views are wired the same way as the menu bar's groups.
    for (QMenu* menu : m_menuGroups) connectMenu(menu, connectMenu);
    for (QMenu* menu : {m_menuSelection, m_menuNoSelection, m_menuImage}) connectMenu(menu, connectMenu);

    // Accelerators are parsed from Latin-1 text into key sequences; CommandOfKey compares against
    // these.
    for (const auto& a : frameAccelerators())
        m_accelerators.push_back({QKeySequence::fromString(QString::fromLatin1(a.keys)), a.command});
    // Installing on the application lets eventFilter see key and tooltip events for every widget,
    // before they reach their targets.
    qApp->installEventFilter(this);
}

bool CMainFrame::HasCommand(std::uint32_t id) const { return m_commands.count(id) != 0; }

bool CMainFrame::CommandEnabled(std::uint32_t id) const { return CommandEnabledIn(id, CurrentState()); }

// An id with no handler is disabled even if the table's rule would allow it. With no table entry
// only the handler's enabling function decides, and a handler without one counts as enabled.
bool CMainFrame::CommandEnabledIn(std::uint32_t id, const FrameState& state) const {
    const auto it = m_commands.find(id);
    if (it == m_commands.end()) return false;
    // The table's rule and the handler's own condition (a window it needs) both hold.
    const CommandEntry* entry = findCommand(id);
    if (entry && !ruleEnabled(entry->rule, state)) return false;
    return !it->second.enabled || it->second.enabled();
}

std::vector<std::uint32_t> CMainFrame::CommandsWithoutHandler() const {
    std::vector<std::uint32_t> missing;
    // Each table entry covers ids first through last inclusive; entries whose rule is Never are
    // not expected to have handlers.
    for (const auto& entry : commandTable())
        for (std::uint32_t id = entry.first; id <= entry.last; ++id)
            if (entry.rule != CommandRule::Never && !HasCommand(id)) missing.push_back(id);
    return missing;
}

void CMainFrame::TraceCommandsWithoutHandler() {
    for (const std::uint32_t id : CommandsWithoutHandler())
        m_share.TraceLog("Mainfrm command " + std::to_string(id) + " has no handler");
}

// The compare-exchange changes the state only from running to stop. An idle search, or one already
// asked to close the frame, keeps its state, so a pending close is not lost.
void CMainFrame::OnStopSearch() {
    // As the progress window's Stop: its four lines say so, a running search is asked to stop.
    if (m_search) m_search->CancelProgress();
    std::uint32_t running = kSearchRunning;
    m_nSearchState.compare_exchange_strong(running, kSearchStop);
}

// Places each minimised window, in creation order, bottom-aligned at the area's bottom edge;
// windows that are not minimised are skipped and the row does not wrap. With an 800-pixel-wide
// area and two minimised windows 160 wide, left-to-right places them at x 0 and 160; right-to-left
// starts at 800 and subtracts first, giving 640 and 480.
void CMainFrame::ArrangeIcons() {
    // The minimised book windows in a row along the bottom of the area, from
    // the reading side.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const QRect area = m_mdi->viewport()->rect();
    int x = rightToLeft ? area.right() + 1 : area.left();
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        const QSize size = sub->size();
        if (rightToLeft) x -= size.width();
        sub->move(x, area.bottom() + 1 - size.height());
        if (!rightToLeft) x += size.width();
    }
}

// Takes one snapshot of everything the table's rules test. The functions in m_stateParts run last
// and can fill in or override fields.
FrameState CMainFrame::CurrentState() const {
    FrameState s;
    s.textViews = m_opening.g_nTextViews;
    s.resultLoaded = m_programStatus.g_bSearchResultLoaded;
    s.searchState = m_nSearchState.load();
    s.savedResultExists = SavedResultExists();
    if (const CStudy* view = ActiveTextView()) {
        s.textViewActive = true;
        s.selection = view->m_nSelStart != view->m_nSelEnd;
    }
    s.personalCollection = m_share.CollectionPresent != 0;
    if (const CSplitfrm* f = ActiveBookFrame()) {
        s.personalBook = m_library.IsPersonalBook(f->m_nBook);
        s.bookAppendices = m_pAppendices && m_pAppendices->BookHasAppendices(f->m_nBook);
    }
    s.rulingAnswers = m_pRulingsAnswers && m_pRulingsAnswers->HasAnswers();
    // The tools link answers for its active page (page 1 always has items).
    s.toolsListFilled = m_pToolsLink && m_pToolsLink->ActivePageHasItems();
    for (const auto& part : m_stateParts) part(s);
    return s;
}

// NoSort because only whether any file matches is used.
bool CMainFrame::SavedResultExists() const {
    // The backups are written "SRC....ARS": match without case.
    const QDir folder(QString::fromStdString(m_share.m_folders.lastsrch));
    const QStringList found =
        folder.entryList({QStringLiteral("src*.ars")}, QDir::Files, QDir::NoSort | QDir::IgnoreCase);
    return !found.isEmpty();
}

// The state is computed once and shared by every action in every menu, rather than once per item.
void CMainFrame::UpdateActions() {
    const FrameState state = CurrentState();
    const auto update = [this, &state](QMenu* menu, const auto& self) -> void {
        if (!menu) return;
        for (QAction* a : menu->actions()) {
            if (a->menu()) self(a->menu(), self);
            else if (!a->isSeparator()) {
                const std::uint32_t id = a->data().toUInt();
                a->setEnabled(CommandEnabledIn(id, state));
                // The hit switch shows its check mark while the hits are hidden.
                if (id == kShowSearchHits) {
                    a->setCheckable(true);
                    // Checked when showSearchHits is 0; setCheckable is reapplied on every update.
                    a->setChecked(m_program.m_settings.showSearchHits == 0);
                }
            }
        }
    };
    for (QMenu* menu : m_menuGroups) update(menu, update);
    for (QMenu* menu : {m_menuSelection, m_menuNoSelection, m_menuImage}) update(menu, update);
}

// Returns true only when the command ran. The m_onCommand hook can veto first, then the enabling
// rules must hold.
bool CMainFrame::OnCommand(std::uint32_t id) {
    if (m_onCommand && !m_onCommand(id)) return false;
    if (!CommandEnabled(id)) return false;
    // The handler may close the frame: keep a copy.
    const auto run = m_commands.at(id).run;
    run();
    return true;
}

// Only enabled commands are returned, so a key whose command is disabled reaches the focused
// control.
std::optional<std::uint32_t> CMainFrame::AcceleratorCommand(const QKeyEvent& event) const {
    if (event.key() == 0 || event.key() == Qt::Key_unknown) return std::nullopt;
    const auto command = CommandOfKey(QKeySequence(event.keyCombination()));
    if (command && CommandEnabled(*command)) return command;
    return std::nullopt;
}

// Linear search; with a key bound twice the first accelerator wins.
std::optional<std::uint32_t> CMainFrame::CommandOfKey(const QKeySequence& keys) const {
    for (const auto& [sequence, command] : m_accelerators)
        if (sequence == keys) return command;
    return std::nullopt;
}

// A menu belongs to the frame when the frame is among its parent widgets.
bool CMainFrame::IsFrameMenu(const QObject* watched) const {
    auto* menu = qobject_cast<const QMenu*>(watched);
    if (!menu) return false;
    for (const QWidget* w = menu; w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

bool CMainFrame::InsideDockedSheet(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const QDockWidget*>(w)) return true;
    return false;
}

// Accepting ShortcutOverride claims the key so Qt delivers the KeyPress; the command runs only on
// KeyPress so it runs once. Returning true stops the event from reaching its target.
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
        // A key with no enabled command may still pick a menu item.
        if (type == QEvent::KeyPress && OnMenuChar(watched, *key)) return true;
    }
    // In a menu of the frame a Latin key picks the item of the typing language's letter.
    if (type == QEvent::KeyPress && IsFrameMenu(watched) && OnMenuChar(watched, *static_cast<QKeyEvent*>(event)))
        return true;
    // Tooltips over the frame's own widgets can show the command's tip; otherwise the default
    // handling runs.
    if (type == QEvent::ToolTip && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this &&
        ShowCommandTip(watched, *static_cast<QHelpEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::OnSwitchInputLanguage() {
    m_statusLine.NextLanguage();
    // The keyboard page of an open Options sheet shows the new language's keys.
    if (m_pOptionsLink) m_pOptionsLink->TypingLanguageChanged();
}

void CMainFrame::OnContextHelp() {
    char key[16];
    // Window id then control id, each zero-padded to five digits: 12 and 345 give "0001200345";
    // the 16-byte buffer holds the ten digits and the terminator.
    std::snprintf(key, sizeof key, "%05d%05d", g_nHelpWindowId.load(), g_nHelpControlId.load());
    m_strContextHelpKey = key;
    if (m_pHelpLink) m_pHelpLink->ShowHelpKey(m_strContextHelpKey);
}

// Remembers the active book window, rebuilds and redraws the three views of every book window,
// then reactivates and refocuses the remembered one.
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

// Replaces any existing entry for the id, including one from InstallCommands. Called before
// InstallCommands, the entry is lost to its assignment.
void CMainFrame::SetCommand(std::uint32_t id, std::function<bool()> enabled, std::function<void()> run) {
    m_commands[id] = {std::move(enabled), std::move(run)};
}
