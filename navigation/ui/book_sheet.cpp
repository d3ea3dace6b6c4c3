/*
 * Hosts the Book sheet inside a closable, movable dock widget and wires it to the main frame. The
 * constructor gives the books list and the book tree the same actions, with hideSheet hiding the
 * dock. It links each page's refill callback to the other page, so a group choice made on either
 * page refills both. buildBookSheet adds the dock to the frame and sends the frame's sheet OK
 * event for this sheet to OnSheetOk. It also connects the Book sheet command so the dock can be
 * shown again. The event filter hides the dock when the sheet hides and lays the sheet out again
 * when it is shown or resized.
 */
#include "navigation/ui/book_sheet.h"

#include "app/core/library_text.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/command_numbers.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/tree_box.h"
#include "frame/ui/dock_sides.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/book_data.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_tree_page.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>

namespace vlm::nav {

BookSheetDock::BookSheetDock(const vlm::nav::NavigationOwners& owners, QWidget* parent) : QDockWidget(parent) {
    setObjectName("BookSheetDock");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    // Docked, the sheet is placed by the main window's dock state; it keeps
    // its placement record in the order the sheets are made.
    m_pSheet = new CAllControlsSheet("", true, nullptr, 0);
    m_pSheet->setObjectName("BookSheet");
    // Qt::Widget makes the sheet an embedded child of the dock instead of a top-level window.
    m_pSheet->setWindowFlags(Qt::Widget);
    m_pSheet->m_bModeless = true;
    m_pSheet->m_nCaptionNumber = 8;
    m_pSheet->m_nOkCaptionNumber = vlm::ui_string::kOk;

    const auto hideSheet = [this] { hide(); };
    BookPageActions actions = defaultBookPageActions(owners, this);
    actions.hideSheet = hideSheet;
    m_pList = new Clist(owners, actions);
    m_pTree = new CBookTree(owners, actions);
    // Both refill callbacks capture this; m_pList and m_pTree are already set by the time either
    // can run.
    m_pList->m_refillTree = [this] { m_pTree->FillBookList(false); };
    m_pTree->m_refillList = [this] { m_pList->FillList(); };
    m_pSheet->AddPage(m_pList);
    m_pSheet->AddPage(m_pTree);
    // The Apply button is hidden because neither page handles an apply.
    if (auto* apply = m_pSheet->button(CAllControlsSheet::IdApply)) apply->hide();
    setWidget(m_pSheet);
    m_pSheet->ensureInitialised();
    m_pSheet->installEventFilter(this);
    setWindowTitle(owners.share.CodeToUnicode(owners.share.Caption(8)));
    setMinimumWidth(440);  // room for the sheet's three buttons
}

// The destructor body runs before the QWidget base deletes the children, so the tree page still
// exists while its state is saved.
BookSheetDock::~BookSheetDock() { m_pTree->SaveState(); }

void BookSheetDock::OnSheetOk(int page) {
    // The page index follows the AddPage order: 0 is the books list and 1 is the tree. Any other
    // index is ignored.
    if (page == 0) m_pList->OnOK();
    else if (page == 1) m_pTree->OnOK();
}

void BookSheetDock::FillPages() {
    m_pList->FillList();
    m_pTree->FillBookListWhenShown(true);
}

void BookSheetDock::FocusSelectedRow() {
    // The tree box is used through its list base, so both pages share the row logic below.
    CListCtrlEx* list = m_pSheet->activeIndex() == 1 ? static_cast<CListCtrlEx*>(m_pTree->tree()) : m_pList->list();
    if (!list) return;
    controls::ListRows& rows = list->Rows();
    int row = rows.FocusedSelectedRow();
    // The fallback order is the focused-and-selected row, then the first selected row, then the
    // first row selected on its own. An empty list gets only the keyboard focus.
    if (row < 0) row = rows.FirstSelected();
    if (row < 0 && rows.Count() > 0) {
        row = 0;
        rows.SelectOnly(row);
    }
    if (row >= 0) {
        rows.SetFocus(row);
        list->EnsureVisible(row);
    }
    list->setFocus(Qt::ShortcutFocusReason);
    list->viewport()->update();
}

void BookSheetDock::focusInEvent(QFocusEvent* event) {
    QDockWidget::focusInEvent(event);
    FocusSelectedRow();
}

bool BookSheetDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pSheet) {
        // Close and Cancel hide the sheet: the dock goes with it.
        if (event->type() == QEvent::Hide && isVisible() && !m_pSheet->isVisibleTo(this)) hide();
        // The dock sizes the sheet before it is first shown: lay its tabs and buttons out again.
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) m_pSheet->RelayoutButtons();
    }
    return QDockWidget::eventFilter(watched, event);
}

void BookSheetDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // The event filter hides the dock after Close or Cancel hid the sheet, so showing the dock
    // again must also bring the sheet back.
    if (!m_pSheet->isVisibleTo(this)) m_pSheet->show();
}

bool buildBookSheet(CMainFrame& frame, const vlm::nav::NavigationOwners& owners) {
    auto* dock = new BookSheetDock(owners, &frame);
    frame.addDockWidget(vlm::frame::sheetsReadingSide(owners.share), dock);
    frame.AttachBookSheet(dock, dock->sheet(), dock->listPage(), dock->treePage());
    // The handle is captured so the handler answers only the OK events of this sheet.
    const auto handle = dock->sheet()->handle();
    frame.messages().addHandler([dock, handle](auto event, auto sheet, int page) -> std::optional<long long> {
        // Any other event or sheet gets nullopt (not handled); this sheet's OK returns 1.
        if (event != vlm::controls::SheetEvent::Ok || sheet != handle) return std::nullopt;
        dock->OnSheetOk(page);
        return 1;
    });
    // The Open Book command brings it back after Close, Cancel or an open.
    for (QAction* action : frame.findChildren<QAction*>())
        if (action->data().toUInt() == vlm::command::kBookSheet)
            QObject::connect(action, &QAction::triggered, dock, [dock] {
                dock->show();
                dock->raise();
            });
    return true;
}

void fillBookSheet(CMainFrame& frame) {
    // BookDock is taken to be the dock built by buildBookSheet; a null dock means nothing is
    // filled.
    if (auto* dock = static_cast<BookSheetDock*>(frame.BookDock())) dock->FillPages();
}

// Shows the identity of a single book, without going through a page's actions.
void showBookIdentity(vlm::LibraryText& libraryText, int book, QWidget* parent) {
    CBookData dialog([&libraryText](int shown) {
        std::string text;
        libraryText.GetBookDescription(text, shown);
        return text;
    }, parent);
    dialog.m_nBook = book;
    dialog.exec();
}

}  // namespace vlm::nav
