/*
 * Builds the dockable Tools sheet: a modeless CAllControlsSheet holding five pages in a fixed
 * order. The order is tafsir 0, tools 1, all contents 2, favorites 3 and comments 4, and NextItem,
 * ActivePageHasItems and OnSheetOk use these as page indices. buildToolsSheet creates the dock,
 * places it on the reading side (tabbed with the book dock if there is one) and hides it. It then
 * hands the pages to the frame and routes the sheet's OK message to OnSheetOk. eventFilter and
 * showEvent keep the dock's and the sheet's visibility in step.
 */
#include "navigation/ui/tools_sheet.h"

#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "frame/ui/dock_sides.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/all_cont_page.h"
#include "navigation/ui/comment_page.h"
#include "navigation/ui/favorite_page.h"
#include "navigation/ui/tafsir_page.h"
#include "navigation/ui/tools_page.h"
#include "notes/core/note_sources.h"
#include "reader/ui/splitfrm.h"

#include <QEvent>

namespace vlm::nav {

ToolsSheetDock::ToolsSheetDock(CMainFrame& frame, const vlm::nav::NavigationOwners& owners)
    : QDockWidget(&frame), m_frame(frame) {
    setObjectName("ToolsSheetDock");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_pSheet = new CAllControlsSheet("", false, nullptr, 0);
    m_pSheet->setObjectName("ToolsSheet");
    m_pSheet->setWindowFlags(Qt::Widget);
    m_pSheet->m_bModeless = true;
    m_pSheet->m_nCaptionNumber = 24;
    m_pSheet->m_nOkCaptionNumber = vlm::ui_string::kOk;
    m_pTafsir = new CTafsir(owners);
    m_pTools = new CTools(owners);
    m_pAllCont = new CAllCont(owners);
    m_pFavorite = new CFavorite(owners, frame);
    m_pComment = new CComment(owners, frame);
    // The tools page asks the frame for the active book window each time it needs one; the result
    // is 0 when there is none. The frame is captured by reference, and the dock is created with
    // the frame as its parent.
    m_pTools->m_activeBook = [&frame] {
        const CSplitfrm* f = frame.ActiveBookFrame();
        return f ? f->m_nBook : 0;
    };
    m_pSheet->AddPage(m_pTafsir);
    m_pSheet->AddPage(m_pTools);
    m_pSheet->AddPage(m_pAllCont);
    m_pSheet->AddPage(m_pFavorite);
    m_pSheet->AddPage(m_pComment);
    // The sheet has no Apply step, so its button is hidden.
    if (auto* apply = m_pSheet->button(CAllControlsSheet::IdApply)) apply->hide();
    setWidget(m_pSheet);
    m_pSheet->ensureInitialised();
    // Every page exists from the start: the frame's commands reach each of them.
    m_pTools->ensureInitialised();
    m_pAllCont->ensureInitialised();
    m_pFavorite->ensureInitialised();
    m_pComment->ensureInitialised();
    m_pSheet->installEventFilter(this);
    setWindowTitle(owners.share.CodeToUnicode(owners.share.Caption(24)));
    setMinimumWidth(440);
    // Only these three pages save their state when the frame saves its settings.
    connect(&frame, &CMainFrame::SavingSettings, m_pAllCont, &CAllCont::SaveState);
    connect(&frame, &CMainFrame::SavingSettings, m_pFavorite, &CFavorite::SaveState);
    connect(&frame, &CMainFrame::SavingSettings, m_pComment, &CComment::SaveState);
}

void ToolsSheetDock::ShowPage(int page) {
    show();
    // Raising brings the dock's tab to the front when it shares a tab group with the book dock.
    raise();
    m_pSheet->setActivePage(page);
    activateWindow();
}

void ToolsSheetDock::ShowReferenceKind(int kind) {
    // The kind changes before the page is shown, so the tools page opens on the new kind.
    m_pTools->OnKindChanged(kind);
    ShowPage(1);
}

void ToolsSheetDock::NextItem(int mode) {
    switch (m_pSheet->activeIndex()) {
    case 0: m_pTafsir->ShowItem(mode); break;
    case 1: m_pTools->ShowItem(mode); break;
    case 2: m_pAllCont->ShowItem(mode); break;
    case 3: m_pFavorite->MoveSelection(mode); break;
    case 4: m_pComment->MoveSelection(mode); break;
    default: break;
    }
}

bool ToolsSheetDock::ActivePageHasItems() const {
    switch (m_pSheet->activeIndex()) {
    case 0: return m_pTafsir->list()->GetItemCount() > 0;
    // The tools page always reports items, whatever its lists hold.
    case 1: return true;
    case 2: return m_pAllCont->list()->GetItemCount() > 0;
    case 3: return m_pFavorite->list()->GetItemCount() > 0;
    case 4: return m_pComment->list()->GetItemCount() > 0;
    default: return false;
    }
}

void ToolsSheetDock::ActiveBookChanged() {
    // Flag 1 rebuilds the tools page's current-book item list for the newly active book.
    m_pTools->ShowReferences(1);
    m_pComment->RefreshList(0);
}

void ToolsSheetDock::AddFavorite() { m_pFavorite->AddFavorite(); }

void ToolsSheetDock::AddComment() { m_pComment->AddComment(); }

void ToolsSheetDock::OnSheetOk(int page) {
    switch (page) {
    case 0: m_pTafsir->ShowItem(0); break;
    case 1: m_pTools->ShowItem(0); break;
    case 2: m_pAllCont->ShowItem(0); break;
    case 3: m_pFavorite->MoveSelection(0); break;
    case 4: m_pComment->MoveSelection(0); break;
    default: break;
    }
    // Once the page has acted on its selection, the whole dock is hidden.
    hide();
}

bool ToolsSheetDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pSheet) {
        // When the sheet hides itself while the dock stays visible, the dock hides too.
        // isVisibleTo(this) tells this case apart from the sheet being hidden only because the
        // dock is.
        if (event->type() == QEvent::Hide && isVisible() && !m_pSheet->isVisibleTo(this)) hide();
        // The sheet's buttons are laid out again whenever it is shown or resized.
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) m_pSheet->RelayoutButtons();
    }
    return QDockWidget::eventFilter(watched, event);
}

void ToolsSheetDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // A sheet that hid itself is shown again when the dock reopens, pairing with the hide in
    // eventFilter.
    if (!m_pSheet->isVisibleTo(this)) m_pSheet->show();
}

bool buildToolsSheet(CMainFrame& frame, const vlm::nav::NavigationOwners& owners) {
    auto* dock = new ToolsSheetDock(frame, owners);
    frame.addDockWidget(vlm::frame::sheetsReadingSide(owners.share), dock);
    if (frame.BookDock()) frame.tabifyDockWidget(frame.BookDock(), dock);
    dock->hide();
    frame.AttachToolsSheet(dock, dock->sheet(), dock->tafsirPage(), dock->toolsPage(), dock->allContPage(), dock);
    // The book views mark the comments, and the exports read them, from the comments page.
    vlm::notes::noteSources().comments = dock->commentPage();
    const auto handle = dock->sheet()->handle();
    frame.messages().addHandler([dock, handle](auto event, auto sheet, int page) -> std::optional<long long> {
        // Returning nullopt leaves other events and other sheets to the remaining handlers;
        // returning 1 marks this sheet's OK as handled.
        if (event != vlm::controls::SheetEvent::Ok || sheet != handle) return std::nullopt;
        dock->OnSheetOk(page);
        return 1;
    });
    return true;
}

}  // namespace vlm::nav
