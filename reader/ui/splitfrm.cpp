#include "reader/ui/splitfrm.h"

#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/main_frame_interface.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "controls/core/frame_link.h"
#include "reader/ui/book_window_host.h"
#include "reader/ui/book_window_panes.h"
#include "reader/ui/demo_view.h"
#include "reader/ui/fehrest_molhaq.h"
#include "reader/ui/study.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

using namespace vlm::reader;

namespace {

// Width in pixels of every splitter handle. MaximizeRow and ShowsPictureAlone subtract the room
// these handles take from the pane splitter's height.
constexpr int kHandleWidth = 4;
// Rows of the pane splitter never get below one pixel; columns may vanish.
constexpr int kRowMinimum = 1;
// What FitPicture leaves: the main window's edge, a text row's smallest height.
constexpr int kFitRoom = 12, kTextRowSmallest = 60;
// Pixels within which a row counts as already filling the pane splitter (MaximizeRow), or the
// contents column as already filling the window (WidenContents). Either case then restores sizes
// instead of maximising again.
constexpr int kMaximizeTolerance = 30;
// The picture row fills the text side when it lacks no more than this.
constexpr int kPictureAloneTolerance = 10;

// Children are collapsible so a pane can be dragged or set to zero size, which is how ColumnOpen
// tells a closed pane. Opaque resize redraws the panes while the handle moves.
QSplitter* makeSplitter(Qt::Orientation orientation, QWidget* parent, const char* name) {
    auto* s = new QSplitter(orientation, parent);
    s->setObjectName(name);
    s->setChildrenCollapsible(true);
    s->setHandleWidth(kHandleWidth);
    s->setOpaqueResize(true);
    return s;
}

}  // namespace

// Only stores the services, the request, the attachment source and the slot. No pane exists until
// OnCreateClient runs.
CSplitfrm::CSplitfrm(const BookWindowServices& services, const vlm::BookOpenRequest& request, std::uint8_t slot,
                     AttachmentSource* source, QWidget* parent)
    : QWidget(parent), m_services(services), m_request(request), m_pAttachmentSource(source) {
    setObjectName("CSplitfrm");
    m_wp = request.placement;
    m_nSlot = slot;
}

CSplitfrm::~CSplitfrm() = default;

// Returns false, with nothing built, when the library has no entry for the requested book. The
// caller must run it once before any layout or toggle call.
bool CSplitfrm::OnCreateClient() {
    m_wp = m_request.placement;
    const int book = m_request.book;
    if (!m_services.library.BooksInfOf(book)) return false;
    // m_nBook stays -1 while the panes are made, so DrawCaption does nothing meanwhile;
    // ApplyLayout waits on m_bCreated.
    m_nBook = -1;

    // Zero margins let the outer splitter fill the whole widget.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pOuterSplitter = makeSplitter(Qt::Horizontal, this, "OuterSplitter");
    layout->addWidget(m_pOuterSplitter);
    // The pane splitter is the outer splitter's first child, so in the outer splitter index 0 is
    // the text column and index 1 is the contents column.
    m_pPaneSplitter = makeSplitter(Qt::Vertical, m_pOuterSplitter, "PaneSplitter");
    m_pOuterSplitter->addWidget(m_pPaneSplitter);
    // Added first, the picture splitter becomes row 0 of the pane splitter. The three views added
    // later become rows 1 to 3, so view part p sits in row p + 1.
    m_pPictureSplitter = makeSplitter(Qt::Horizontal, m_pPaneSplitter, "PictureSplitter");
    m_pPaneSplitter->addWidget(m_pPictureSplitter);

    // In the order the panes are made: picture, attachments, the three text
    // views (main first: the others read its tables), contents.
    m_pPicture = MakePicture(m_services.share, m_services.settings, m_pPictureSplitter);
    m_pPictureSplitter->addWidget(m_pPicture);
    m_pAttachments =
        MakeAttachments(m_services, book, m_pAttachmentSource, m_pPicture, m_pPictureSplitter);
    m_pPictureSplitter->addWidget(m_pAttachments);
    // These callbacks are wired only when the attachments pane is a CFehrestMolhaq. stored hands
    // the pane a reference into m_anRows, so the remembered picture-row height is shared with
    // ToggleRow, MaximizeRow and PictureAlone. setHeight takes room from the main row or gives
    // room back to it.
    if (auto* pane = qobject_cast<CFehrestMolhaq*>(m_pAttachments)) {
        pane->m_row.height = [this] { return SizeOf(m_pPaneSplitter, kPictureRow); };
        pane->m_row.setHeight = [this](int h) { SetSizeOf(m_pPaneSplitter, kPictureRow, h, kMainRow); };
        pane->m_row.stored = [this]() -> int& { return m_anRows[kPictureRow]; };
        pane->m_row.goTo = [this](int position) {
            // The position is both the first shown character and the caret, and the last argument
            // asks GoTo to realign it.
            if (CStudy* main = MainView()) main->GoTo(position, position, 1);
        };
        pane->m_textShown = [this] { return MainView() && MainView()->m_nCurrentPage >= 0; };
        pane->m_tab = [this](bool forwards) { TabFromContents(forwards); };
    }
    // The picture view gets its hooks only when it is a CDemoView; otherwise none of these actions
    // reach the frame.
    if (auto* view = qobject_cast<CDemoView*>(m_pPicture)) {
        view->m_tab = [this](bool forwards) { TabFromContents(forwards); };
        view->m_sendToFrame = [](int command) { vlm::controls::frameCommand(command); };
        view->m_pictureAlone = [this] { PictureAlone(); };
        view->m_fitWindow = [this](const QSize& wanted) { FitPicture(wanted); };
        view->m_contextMenu = [this](const QPoint& at) {
            // The menu pops up only when the main frame is a BookWindowHost that supplies one;
            // otherwise a right click does nothing.
            const auto* host = dynamic_cast<const BookWindowHost*>(m_services.opening.g_pMainFrame);
            if (QMenu* menu = host ? host->PictureViewMenu() : nullptr) menu->popup(at);
        };
        view->m_status = [this](const QString& text) {
            if (auto* frame = m_services.opening.g_pMainFrame)
                frame->SetStatusPaneText(1, m_services.share.UnicodeToCode(text));
        };
    }
    // The main view is passed as mainView to the commentary and footnote views; the main view
    // itself gets none.
    m_views[0] = new CStudy(m_services, this, nullptr, m_pPaneSplitter);
    m_views[1] = new CComStudy(m_services, this, m_views[0], m_pPaneSplitter);
    m_views[2] = new CSubStudy(m_services, this, m_views[0], m_pPaneSplitter);
    for (CStudy* v : m_views) m_pPaneSplitter->addWidget(v);
    // The main view has read the book's page index: the contents use it.
    m_pContents = MakeContents(m_services, book, m_pOuterSplitter, &m_views[0]->PageIndex());
    m_pOuterSplitter->addWidget(m_pContents);
    // The contents pane names a part: 0 is main, 1 commentary, 2 footnotes. View returns null for
    // any other part, so such a request is dropped.
    OnContentsOpen(m_pContents, this, [this](int part, int position) {
        if (CStudy* v = View(part)) v->GoTo(position, position, 1);
    });
    OnContentsTab(m_pContents, this, [this](bool forwards) { TabFromContents(forwards); });
    OnContentsWiden(m_pContents, this, [this] { WidenContents(); });
    // The frame is told which window asks by this widget's own address, passed as its window
    // handle.
    OnContentsBookInformation(m_pContents, this, [this](int shown) {
        vlm::controls::frameShowBookIdentity(reinterpret_cast<vlm::controls::WindowHandle>(this), shown);
    });

    // The book is set and m_bCreated raised last, so the resize events from building the panes run
    // ApplyLayout only up to its m_bCreated check.
    m_nBook = book;
    // Giving focus to the frame gives it to the main view.
    setFocusProxy(m_views[0]);
    m_bCreated = 1;
    return true;
}

// Returns null for any part outside 0 to 2, e.g. View(3) or View(-1).
CStudy* CSplitfrm::View(int part) const {
    return part >= 0 && part < 3 ? m_views[static_cast<std::size_t>(part)] : nullptr;
}

// Turns the integer settings into the flags that bookWindowLayout reads; pictureRowMode is passed
// through unchanged.
BookWindowOptions CSplitfrm::Options() const {
    const vlm::SettingsValues& s = m_services.settings;
    return {s.showContents != 0, s.attachmentsOption != 0, s.pictureRowMode};
}

// Every resize lays the window out again from scratch. Dragged splitter positions and the restore
// sizes kept by the toggles are replaced.
void CSplitfrm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyLayout();
}

// The stored sizes are zeroed first, so before creation or without book info they all read 0, and
// a later toggle restores to 0.
void CSplitfrm::ApplyLayout() {
    m_nContentsWidth = m_nContentsRestore = m_nTextWidth = m_nAttachWidth = m_nPictureWidth = 0;
    m_anRows.fill(0);
    if (!m_bCreated) return;
    const _BooksInf* inf = m_services.library.BooksInfOf(m_nBook);
    if (!inf) return;
    const BookWindowLayout l = bookWindowLayout(width(), height(), *inf, Options());
    m_nContentsWidth = l.contents;
    m_nContentsRestore = l.contentsRestore;
    m_nTextWidth = l.textColumn;
    m_nAttachWidth = l.attachments;
    m_nPictureWidth = l.picture;
    m_anRows = l.rows;
    // The list order follows the order the widgets were added to each splitter.
    m_pOuterSplitter->setSizes({l.textColumn, l.contents});
    m_pPictureSplitter->setSizes({l.picture, l.attachments});
    m_pPaneSplitter->setSizes({l.rows[0], l.rows[1], l.rows[2], l.rows[3]});
}

// Does nothing outside an MDI sub-window with a parent area, when the sub-window is maximised or
// minimised, or when the picture is hidden.
void CSplitfrm::FitPicture(const QSize& wanted) {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* area = sub ? sub->parentWidget() : nullptr;
    if (!m_bCreated || !area || sub->isMaximized() || sub->isMinimized() || !m_pPicture->isVisible()) return;
    // A closed picture row stays closed.
    if (!ColumnOpen(m_pPaneSplitter, kPictureRow)) return;
    // Example: a picture 300×200 that wants 400×180 lacks (100, −20). Width alone is short, so the
    // window grows in width only.
    const QSize lacking(wanted.width() - m_pPicture->width(), wanted.height() - m_pPicture->height());
    if (lacking.width() <= 0 && lacking.height() <= 0) return;
    // The window grows by what the picture lacks, but not past the main
    // window's client area less a margin.
    const QRect g = sub->geometry();
    // The room is never below the current size, so the window cannot shrink. Example: area 1000
    // wide, window at left 700 and 400 wide: 1000−700−12 = 288, and the max keeps 400.
    const int roomW = std::max(area->width() - g.left() - kFitRoom, g.width());
    const int roomH = std::max(area->height() - g.top() - kFitRoom, g.height());
    // A negative lack counts as 0, so only the short dimension grows.
    sub->resize(std::min(g.width() + std::max(lacking.width(), 0), roomW),
                std::min(g.height() + std::max(lacking.height(), 0), roomH));
    // The window's new room goes to the picture: its row takes what it
    // lacks from the main text, then from the footnotes and the commentary
    // (each keeps a few lines), its column from the attachments.
    for (const int giver : {kMainRow, kFootnoteRow, kCommentaryRow}) {
        // The row is read again on each pass because the last SetSizeOf changed it. Example: row
        // 200, wanted 300, main 150 gives spare 90, so the row becomes 290 and main 60. Then
        // footnotes 100 gives spare 40, the row becomes min(300, 330) = 300 and footnotes 90, and
        // the next pass breaks.
        const int row = SizeOf(m_pPaneSplitter, kPictureRow);
        const int spare = std::max(SizeOf(m_pPaneSplitter, giver) - kTextRowSmallest, 0);
        if (wanted.height() <= row) break;
        if (spare > 0) SetSizeOf(m_pPaneSplitter, kPictureRow, std::min(wanted.height(), row + spare), giver);
    }
    // The picture column grows by taking attachment width, up to the whole picture splitter, but
    // never past wanted.
    const int column = SizeOf(m_pPictureSplitter, 0);
    if (wanted.width() > column)
        SetSizeOf(m_pPictureSplitter, 0, std::min(wanted.width(), column + SizeOf(m_pPictureSplitter, 1)), 1);
}

// Returns 0 for an index outside the splitter, which the callers treat as a closed pane.
int CSplitfrm::SizeOf(QSplitter* splitter, int index) {
    const QList<int> sizes = splitter->sizes();
    return index >= 0 && index < sizes.size() ? sizes[index] : 0;
}

// Sets one entry and moves the difference to giveTo, clamped at zero. Example: {100, 300} with
// index 0 set to 250 and giveTo 1 gives {250, 150}. When index equals giveTo, the entry ends at
// its old size. Out-of-range indexes leave the splitter untouched. QSplitter spreads any total
// mismatch over the entries by their weights.
void CSplitfrm::SetSizeOf(QSplitter* splitter, int index, int size, int giveTo) {
    QList<int> sizes = splitter->sizes();
    if (index < 0 || index >= sizes.size() || giveTo < 0 || giveTo >= sizes.size()) return;
    const int freed = sizes[index] - size;
    sizes[index] = size;
    sizes[giveTo] = std::max(sizes[giveTo] + freed, 0);
    splitter->setSizes(sizes);
}

// A pane-splitter row counts as closed at 1 pixel or less; a column of the other splitters only at
// 0.
bool CSplitfrm::ColumnOpen(QSplitter* splitter, int index) const {
    const int minimum = splitter == m_pPaneSplitter ? kRowMinimum : 0;
    return SizeOf(splitter, index) > minimum;
}

// Opens a closed contents column at the remembered width, or remembers the current width plus 2
// and closes it. The freed room goes to the text column.
void CSplitfrm::ToggleContents() {
    if (!m_bCreated) return;
    if (!ColumnOpen(m_pOuterSplitter, 1)) {
        SetSizeOf(m_pOuterSplitter, 1, m_nContentsRestore, 0);
    } else {
        m_nContentsRestore = SizeOf(m_pOuterSplitter, 1) + 2;
        SetSizeOf(m_pOuterSplitter, 1, 0, 0);
    }
}

// With no layout width, the column opens at a third of the window, e.g. 300 of 900. Hiding it
// remembers the width only if the column is open, so a second hide keeps the earlier value.
void CSplitfrm::ShowContentsColumn(bool show) {
    if (!m_bCreated) return;
    if (show) {
        SetSizeOf(m_pOuterSplitter, 1, m_nContentsWidth > 0 ? m_nContentsWidth : std::max(width() / 3, 0), 0);
    } else {
        if (ColumnOpen(m_pOuterSplitter, 1)) m_nContentsRestore = SizeOf(m_pOuterSplitter, 1) + 2;
        SetSizeOf(m_pOuterSplitter, 1, 0, 0);
    }
}

// Within 30 px of the window width, the contents count as widened: the text column gets back the
// contents width less the remembered one. Example: width 1000 with contents 250 remembers 250 and
// gives the text column 0. A second call with contents near 1000 gives it 750.
void CSplitfrm::WidenContents() {
    if (!m_bCreated) return;
    const int contents = SizeOf(m_pOuterSplitter, 1);
    if (std::abs(contents - width()) < kMaximizeTolerance) {
        SetSizeOf(m_pOuterSplitter, 0, std::max(contents - m_nContentsRestore, 0), 1);
    } else {
        m_nContentsRestore = contents;
        SetSizeOf(m_pOuterSplitter, 0, 0, 1);
    }
}

// Attachments count only when their column and the picture row are open and the list has items.
// Forwards, they come first, then views 0, 1, 2. Backwards, the order is views 2, 1, 0, then the
// attachments.
void CSplitfrm::TabFromContents(bool forwards) {
    const bool attachments =
        ColumnOpen(m_pPictureSplitter, 1) && ColumnOpen(m_pPaneSplitter, 0) && AttachmentsHaveItems(m_pAttachments);
    if (forwards && attachments) return m_pAttachments->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 3; ++i) {
        CStudy* v = View(forwards ? i : 2 - i);
        // A view is skipped when its part is empty, when its row (part + 1) is closed, or when the
        // whole text column is closed.
        if (!v || v->PartEmpty() || !ColumnOpen(m_pPaneSplitter, v->Part() + 1) || !ColumnOpen(m_pOuterSplitter, 0)) continue;
        // A caret at or past the end, such as the length + 1 given to a fresh commentary or
        // footnote view, is moved to the start before the view shows it.
        if (v->m_nCaretPos >= v->m_nPartLength) v->m_nCaretPos = 0;
        v->setFocus(Qt::TabFocusReason);
        v->m_bCaretUpdate = 1;
        v->repaint();
        return;
    }
    if (attachments) m_pAttachments->setFocus(Qt::TabFocusReason);
}

// Only the commentary and footnote rows toggle. A closed row opens to its remembered height only
// when the book has entries for it; otherwise the row is closed, or stays closed.
void CSplitfrm::ToggleRow(int row) {
    if (!m_bCreated || (row != kCommentaryRow && row != kFootnoteRow)) return;
    const _BooksInf* inf = m_services.library.BooksInfOf(m_nBook);
    const bool hasEntries = inf && (row == kCommentaryRow ? inf->commentaryCount : inf->footnoteCount) > 0;
    if (!ColumnOpen(m_pPaneSplitter, row) && hasEntries) {
        SetSizeOf(m_pPaneSplitter, row, m_anRows[static_cast<std::size_t>(row)], kMainRow);
    } else {
        // The focus moves to the main text first, so it does not stay in a row about to vanish.
        if (CStudy* main = MainView()) main->setFocus();
        // The height is remembered only from an open row, so closing an already closed row keeps
        // the earlier height instead of 0.
        if (ColumnOpen(m_pPaneSplitter, row)) m_anRows[static_cast<std::size_t>(row)] = SizeOf(m_pPaneSplitter, row);
        SetSizeOf(m_pPaneSplitter, row, 0, kMainRow);
    }
}

// Rows outside 0 to 3, and calls before creation, are ignored.
void CSplitfrm::MaximizeRow(int row) {
    if (!m_bCreated || row < 0 || row > 3) return;
    const int whole = m_pPaneSplitter->height();
    const int d = SizeOf(m_pPaneSplitter, row) - whole;
    const int handles = m_pPaneSplitter->handleWidth() * 3;
    // The row counts as filling the splitter when its size plus the three handles is within 30 px
    // of the whole height. Example: height 600, handles 12, a row of 588 gives d + 12 = 0, so the
    // saved rows come back. A row of 200 gives −388, so it is maximised.
    if (d + handles >= kMaximizeTolerance || d + handles <= -kMaximizeTolerance) {
        // All four rows are remembered before maximising. A second call restores them, unless a
        // resize has since rewritten them in ApplyLayout.
        for (int r = 0; r < 4; ++r) m_anRows[static_cast<std::size_t>(r)] = SizeOf(m_pPaneSplitter, r);
        QList<int> sizes{0, 0, 0, 0};
        sizes[row] = whole;
        m_pPaneSplitter->setSizes(sizes);
    } else {
        m_pPaneSplitter->setSizes({m_anRows[0], m_anRows[1], m_anRows[2], m_anRows[3]});
    }
}

// True when the picture row, plus the pane splitter's handles, is within 10 px of the outer
// splitter's height.
bool CSplitfrm::ShowsPictureAlone() const {
    // The pane splitter's handles take their room whatever the rows hold.
    const int handles = m_pPaneSplitter->handleWidth() * (m_pPaneSplitter->count() - 1);
    const int lacking = m_pOuterSplitter->height() - SizeOf(m_pPaneSplitter, kPictureRow) - handles;
    return std::abs(lacking) < kPictureAloneTolerance;
}

// The first call saves the picture and attachment widths and the row heights, then gives the
// picture all of the text side. The next call restores them. A resize in between replaces the
// saved values through ApplyLayout.
void CSplitfrm::PictureAlone() {
    if (!m_bCreated) return;
    if (!ShowsPictureAlone()) {
        m_nPictureWidth = SizeOf(m_pPictureSplitter, 0);
        m_nAttachWidth = SizeOf(m_pPictureSplitter, 1);
        for (int r = 0; r < 4; ++r) m_anRows[static_cast<std::size_t>(r)] = SizeOf(m_pPaneSplitter, r);
        m_pPictureSplitter->setSizes({m_pPaneSplitter->width(), 0});
        m_pPaneSplitter->setSizes({m_pOuterSplitter->height(), 0, 0, 0});
    } else {
        m_pPictureSplitter->setSizes({m_nPictureWidth, m_nAttachWidth});
        m_pPaneSplitter->setSizes({m_anRows[0], m_anRows[1], m_anRows[2], m_anRows[3]});
    }
}

// Returns the pane-splitter index whose widget is or contains the focus widget. Focus on the
// picture or attachments gives 0; focus in the contents, or outside the window, gives -1.
int CSplitfrm::ActiveRow() const {
    const QWidget* focus = QApplication::focusWidget();
    for (int r = 0; r < m_pPaneSplitter->count(); ++r) {
        const QWidget* w = m_pPaneSplitter->widget(r);
        if (focus && (focus == w || w->isAncestorOf(focus))) return r;
    }
    return -1;
}

// Needs a book and a title. Without an isolated caption, the title is converted from program code
// and set in guillemets.
void CSplitfrm::DrawCaption() {
    if (m_nBook == -1 || m_strTitle.empty()) return;
    const QString caption =
        m_strCaption.isEmpty() ? QStringLiteral("« %1 »").arg(m_services.share.CodeToUnicode(m_strTitle))
                               : m_strCaption;
    QWidget* sub = parentWidget();
    // A maximised window shows no title bar: its title goes into the main
    // window's caption. Given one, the MDI sub-window would shape and elide
    // the whole caption again on each of its resizes, size hints and state
    // changes.
    if (sub && sub->isMaximized()) {
        if (!sub->windowTitle().isEmpty()) sub->setWindowTitle(QString());
    } else {
        (sub ? sub : this)->setWindowTitle(caption);
    }
}

// Stores the rectangle with exclusive right and bottom. Example: left 10 and width 100 give
// right() 109, which is stored as 110.
void CSplitfrm::SavePlacement() {
    const QWidget* w = parentWidget() ? parentWidget() : this;
    m_wp.length = vlm::WindowPlacement::kSize;
    m_wp.showCmd = w->isMaximized() ? vlm::WindowPlacement::kShowMaximized
                                    : w->isMinimized() ? vlm::WindowPlacement::kShowMinimized : vlm::WindowPlacement::kShowNormal;
    // A sub-window has no normal geometry of its own once maximised: it is
    // the one noted while it was last normal.
    QRect r = w->geometry();
    // While maximised or minimised, the saved rectangle is the noted normal one if valid; else the
    // previously stored placement, turned back to inclusive edges; else the current geometry.
    if (w->isMaximized() || w->isMinimized()) {
        if (m_rcNormal.isValid()) r = m_rcNormal;
        else if (m_wp.right > m_wp.left && m_wp.bottom > m_wp.top)
            r = QRect(QPoint(m_wp.left, m_wp.top), QPoint(m_wp.right - 1, m_wp.bottom - 1));
    }
    m_wp.left = r.left();
    m_wp.top = r.top();
    m_wp.right = r.right() + 1;
    m_wp.bottom = r.bottom() + 1;
}

// The placement is refreshed first, so the record gets the current window state. The text position
// is written only when a main view exists.
void CSplitfrm::SaveForNextStart(WindowRecord& record) {
    SavePlacement();
    record.placement = m_wp;
    record.book = m_nBook;
    if (CStudy* main = MainView()) {
        record.firstPos = main->m_nFirstShown;
        record.caretPos = main->m_nCaretPos;
    }
}

// Runs only once: m_bClosed makes a second call a no-op. The status panes are cleared and the main
// frame's callback runs before the views are retired, which stops their timers and status writes.
void CSplitfrm::OnClose() {
    if (m_bClosed) return;
    m_bClosed = true;
    if (auto* frame = m_services.opening.g_pMainFrame) {
        for (int pane : {1, 4, 5}) frame->SetStatusPaneText(pane, {});
    }
    if (m_onClosing) m_onClosing(*this);
    for (CStudy* v : m_views)
        if (v) v->Retire();
}
