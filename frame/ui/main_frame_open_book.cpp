// The main frame's book windows: opening or activating one, the Window-menu
// items and slots, closing them, and the application's way in to them.
#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/program_settings.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "notes/core/note_sources.h"
#include "reader/core/book_window_title.h"
#include "reader/ui/jump_dialog.h"
#include "frame/ui/main_frame.h"
#include "frame/ui/program_icons.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <algorithm>

namespace {

using vlm::command::kJumpToPage, vlm::command::kSaveAsCard, vlm::command::kCopyWithReference;
constexpr std::uint32_t kWindowSeparator = 20000;
constexpr int kWindowMenuGroup = 4;

// The MDI child of a book window: its closing runs the frame's closing first.
class BookSubWindow : public QMdiSubWindow {
public:
    explicit BookSubWindow(CSplitfrm* frame) : m_frame(frame) {
        setObjectName("BookWindow");
        setWindowIcon(vlm::frame::bookWindowIcon());
        // Ctrl+W is the jump to a page; the window closes with Ctrl+F4 alone.
        if (QMenu* menu = systemMenu())
            for (QAction* a : menu->actions())
                if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W))) a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    }

protected:
    void moveEvent(QMoveEvent* event) override {
        QMdiSubWindow::moveEvent(event);
        NoteNormal();
    }
    void resizeEvent(QResizeEvent* event) override {
        QMdiSubWindow::resizeEvent(event);
        NoteNormal();
    }
    void closeEvent(QCloseEvent* event) override {
        m_frame->OnClose();
        QMdiSubWindow::closeEvent(event);
    }

private:
    void NoteNormal() {
        if (!isMaximized() && !isMinimized() && isVisible()) m_frame->m_rcNormal = geometry();
    }
    CSplitfrm* m_frame;
};

QMdiSubWindow* subWindowOf(const CSplitfrm* frame) { return qobject_cast<QMdiSubWindow*>(frame->parentWidget()); }

}  // namespace

void CMainFrame::InstallBookWindows() {
    m_windowItems = new QActionGroup(this);
    m_windowItems->setExclusive(true);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        auto* frame = sub ? qobject_cast<CSplitfrm*>(sub->widget()) : nullptr;
        if (!frame || frame->m_bClosed) return;
        for (QAction* a : m_windowItems->actions())
            if (a->data().toUInt() == vlm::reader::kWindowMenuFirstItem + frame->m_nSlot) a->setChecked(true);
        SetStatusPaneText(5, frame->m_strTitle);
        frame->DrawCaption();
    });
    vlm::BookWindowAccess& access = m_opening.m_bookWindows;
    access.openBookWindow = [this](const vlm::BookOpenRequest& request) {
        return OpenBookWindowView(request) != nullptr;
    };
    access.mainTextLength = [this] {
        CSplitfrm* f = ActiveBookFrame();
        return f && f->MainView() ? f->MainView()->m_nPartLength : 0;
    };
    access.goToPosition = [this](int part, int position) {
        CSplitfrm* f = ActiveBookFrame();
        CStudy* v = f ? f->View(part) : nullptr;
        if (!v) return false;
        v->m_nAnchor = v->m_nHead = -1;
        v->m_nSelStart = v->m_nSelEnd = 0;
        v->setFocus();
        v->GoTo(position, position, 1);
        return true;
    };
    access.activeBookChanged = [this] { ActiveBookChanged(); };
}

CStudy* CMainFrame::ActiveTextView() const {
    CSplitfrm* f = ActiveBookFrame();
    const int row = f ? f->ActiveRow() : -1;
    return row >= 1 && row <= 3 ? f->View(row - 1) : nullptr;
}

void CMainFrame::ReadingCommand(std::uint32_t id) {
    CSplitfrm* f = ActiveBookFrame();
    if (!f || !f->MainView()) return;
    CStudy* view = ActiveTextView();
    if (id == kSaveAsCard) {
        if (view) view->SaveSelectionAsCard();
    } else if (id == kCopyWithReference) {
        if (view) view->CopyWithReference();
    } else if (id == kJumpToPage) {
        CStudy* main = f->MainView();
        if (main->PageIndex().m_aPages.empty()) return;
        const CStudy* from = view ? view : main;
        CJump dialog(m_library, m_share, f->m_nBook, from->Part(), from->m_nCaretPos, this);
        dialog.m_goTo = [main](int position) {
            main->setFocus();
            main->GoTo(position, position, 1);
        };
        dialog.exec();
    }
}

std::vector<CSplitfrm*> CMainFrame::BookFrames() const {
    std::vector<CSplitfrm*> frames;
    if (!m_mdi) return frames;
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        auto* frame = qobject_cast<CSplitfrm*>(sub->widget());
        if (frame && !frame->m_bClosed) frames.push_back(frame);
    }
    return frames;
}

CSplitfrm* CMainFrame::ActiveBookFrame() const {
    if (!m_mdi) return nullptr;
    QMdiSubWindow* sub = m_mdi->currentSubWindow();
    auto* frame = sub ? qobject_cast<CSplitfrm*>(sub->widget()) : nullptr;
    return frame && !frame->m_bClosed ? frame : nullptr;
}

bool CMainFrame::OpenBookWindow(const vlm::BookOpenRequest& request) {
    // The place asked for applies to a window made now; an open one keeps its own.
    const int top = request.topPos, caret = request.caretPos;
    const std::size_t before = BookFrames().size();
    CStudy* view = OpenBookWindowView(request);
    if (!view) return false;
    if (BookFrames().size() > before) {
        // The new window's panes take their shown sizes before the first page
        // is laid out and painted: painted at the size the window was made
        // with, that page would flash on the screen and be laid out again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        view->setFocus();
        // The first line asked for is the one the window showed when it was
        // left: shown as it is, not realigned to a paragraph before it, so a
        // window reopened at every start stays on its line.
        view->GoTo(std::clamp(top, 0, std::max(view->m_nPartLength - 1, 0)),
                   std::clamp(caret, 0, std::max(view->m_nPartLength, 0)), 0);
    }
    return true;
}

bool CMainFrame::OpenBookWindowAt(int book) { return OpenBookWindow(m_opening.RequestAtStart(book)); }

CStudy* CMainFrame::OpenBookWindowView(const vlm::BookOpenRequest& request) {
    vlm::BookOpening& a = m_opening;
    a.m_lastPlacement = request.placement;
    if (a.g_bOpeningBookWindow) return nullptr;
    a.g_bOpeningBookWindow = true;
    struct Busy {
        bool& flag;
        ~Busy() { flag = false; }
    } busy{a.g_bOpeningBookWindow};
    m_share.TraceLog("Mainfrm OpenBookWindow " + std::to_string(request.book));
    if (!m_mdi) return nullptr;

    for (CSplitfrm* f : BookFrames()) {
        if (f->m_nBook != request.book) continue;
        QMdiSubWindow* sub = subWindowOf(f);
        if (sub && sub->isMinimized()) sub->showNormal();
        if (sub) m_mdi->setActiveSubWindow(sub);
        return f->MainView();
    }

    if (a.g_nTextViews / 3 >= std::clamp(m_program.m_settings.g_nMaxOpenBooks, 1, 30)) {
        m_share.MessBox(vlm::message::kBookWindowLimit);
        OnCloseAllWindows();
    }
    if (!m_library.BooksInfOf(request.book) || request.book > static_cast<int>(m_library.g_aBookTable.size())) return nullptr;
    const BookTable& table = m_library.g_aBookTable[static_cast<std::size_t>(request.book) - 1];
    const std::string title = vlm::reader::bookWindowTitle(table, m_share.UiString(vlm::ui_string::kReferenceVolume));

    QMenu* windowMenu = m_menuGroups[kWindowMenuGroup];
    if (a.g_nTextViews == 0 && !m_windowSeparator && windowMenu) {
        m_windowSeparator = windowMenu->addSeparator();
        m_windowSeparator->setData(kWindowSeparator);
    }
    const int slot = vlm::reader::takeWindowSlot(a.g_abWindowSlot);
    if (slot < 0) return nullptr;
    QAction* item = windowMenu ? windowMenu->addAction(Text(table[50])) : new QAction(Text(table[50]), this);
    item->setData(vlm::reader::kWindowMenuFirstItem + static_cast<std::uint32_t>(slot));
    item->setCheckable(true);
    m_windowItems->addAction(item);

    auto* frame = new CSplitfrm({m_share, m_library, m_libraryText, m_program.m_settings, m_opening, m_statusLine, m_files, m_texts,
                                 vlm::notes::noteSources()},
                                request, static_cast<std::uint8_t>(slot), m_pAttachmentSource);
    if (!frame->OnCreateClient()) {
        delete frame;
        delete item;
        vlm::reader::freeWindowSlot(a.g_abWindowSlot, slot);
        return nullptr;
    }
    auto* sub = new BookSubWindow(frame);
    sub->setWidget(frame);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_mdi->addSubWindow(sub);
    frame->m_onClosing = [this](CSplitfrm& f) { OnBookWindowClosing(f); };
    connect(item, &QAction::triggered, this, [this, sub] { m_mdi->setActiveSubWindow(sub); });

    const vlm::WindowPlacement& wp = request.placement;
    // A maximised window gets its normal rectangle first: it restores to it
    // and saves it at the close.
    const QRect normal = wp.right > wp.left && wp.bottom > wp.top
                             ? QRect(wp.left, wp.top, wp.right - wp.left, wp.bottom - wp.top)
                             : QRect(QPoint(0, 0), m_mdi->viewport()->size() * 3 / 4);
    sub->setGeometry(normal);
    frame->m_rcNormal = normal;
    if (wp.showCmd == vlm::WindowPlacement::kShowMaximized) sub->showMaximized();
    else sub->showNormal();
    m_mdi->setActiveSubWindow(sub);
    item->setChecked(true);
    // The window has its title once it is shown in its state: shown
    // maximised, the MDI sub-window passes through the normal state (and is
    // activated in it), and a title given then would be shaped and elided
    // for nothing on each of its events. A maximised book window gives its
    // title to the frame's caption: its own would be added to the frame's
    // title by the MDI area as well.
    frame->m_strTitle = title;
    frame->m_strCaption = vlm::reader::bookWindowCaption(
        table, m_share.UiString(vlm::ui_string::kReferenceVolume), [this](const std::string& t) { return Text(t); },
        m_share.UiLanguage != vlm::kLangEnglish);
    SetStatusPaneText(5, title);
    const auto followState = [this, frame] {
        frame->DrawCaption();
        QMetaObject::invokeMethod(this, [this] { DrawCaption(); }, Qt::QueuedConnection);
    };
    connect(sub, &QMdiSubWindow::windowStateChanged, this, followState);
    followState();
    return frame->MainView();
}

void CMainFrame::OnBookWindowClosing(CSplitfrm& frame) {
    const std::uint32_t id = vlm::reader::kWindowMenuFirstItem + frame.m_nSlot;
    for (QAction* a : m_windowItems->actions()) {
        if (a->data().toUInt() != id) continue;
        m_windowItems->removeAction(a);
        delete a;
        break;
    }
    vlm::reader::freeWindowSlot(m_opening.g_abWindowSlot, frame.m_nSlot);
    // The views are still counted: three of them means this was the last window.
    if (m_opening.g_nTextViews == 3 && m_windowSeparator) {
        delete m_windowSeparator;
        m_windowSeparator = nullptr;
    }
    QMetaObject::invokeMethod(this, [this] { ActiveBookChanged(); }, Qt::QueuedConnection);
}

void CMainFrame::OnCloseAllWindows() {
    for (CSplitfrm* f : BookFrames())
        if (QMdiSubWindow* sub = subWindowOf(f)) sub->close();
}

QMenu* CMainFrame::BookViewMenu(bool selection) const { return selection ? m_menuSelection : m_menuNoSelection; }
