/*
 * A scrolling list control that draws the rows of a ListRows model in columns held by a separate
 * header widget. SetupList places the header in the parent just above the list and shrinks the
 * list to make room for it. Column edges live on a strip, and ViewX, StripX and ColumnSpan map
 * between strip and viewport x, flipping the strip when m_bMirrored is set. Keys, clicks and the
 * context menu end in OnCommand, where the owner may take a command before the list's own handler
 * runs. Changes reach the owner through SendToParent and the rowChanged and rowsRemoved signals.
 * InitColumns must run before SetupList.
 */
#include "controls/ui/list_ctrl_ex.h"

#include "app/core/data_file_entries.h"
#include "app/core/image_lists.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/list_export.h"
#include "controls/core/row_compare.h"
#include "controls/core/help_context.h"
#include "controls/ui/control_ids.h"
#include "controls/ui/find_all_export.h"
#include "controls/ui/legible_arabic_font.h"
#include "controls/ui/list_context_menu.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/list_look.h"
#include "controls/ui/tip_views.h"
#include "text/ui/middle_shortening.h"
#include "platform/asker.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

using vlm::controls::printExport;

using namespace vlm::controls;

namespace {

// Milliseconds since the first call; the timer starts lazily, and type-ahead only compares the
// difference between two readings.
long long clockMs() {
    static QElapsedTimer timer;
    if (!timer.isValid()) timer.start();
    return timer.elapsed();
}

bool isCtrl(const QInputEvent* e) { return e->modifiers() & Qt::ControlModifier; }
bool isShift(const QInputEvent* e) { return e->modifiers() & Qt::ShiftModifier; }

// The image of a check cell: 0 checked ("1"), 2 unchecked ("0"), 1 anything else.
int checkImageOf(const std::string& text) { return text == "1" ? 0 : text == "0" ? 2 : 1; }

}  // namespace

CListCtrlEx::CListCtrlEx(QWidget* parent)
    : QAbstractScrollArea(parent), m_cellDrawer(host().share()), m_measureDrawer(host().share()) {
    // The header starts without a parent and hidden; SetupList later gives it the list's parent
    // and shows it, and the header reaches back to the list through m_pList.
    m_pHeader = new CListCtrlHd(nullptr);
    m_pHeader->m_pList = this;
    m_pHeader->hide();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    m_nRowHeight = listRowHeight(this);
    // One vertical step is one row, since the vertical bar's value is the index of the top row.
    verticalScrollBar()->setSingleStep(1);
    // Cleared for zero columns until InitColumns knows the column count.
    m_highlight.Clear(0);
    // The timer drives ScrollStep while the pointer rests in a scroll zone of a shortened cell;
    // UpdateScrollZones starts and stops it.
    connect(&m_scrollTimer, &QTimer::timeout, this, &CListCtrlEx::ScrollStep);
}

CListCtrlEx::~CListCtrlEx() {
    HideTooltip();
    // After SetupList the header is a child of the list's parent rather than of the list, so the
    // list deletes it itself.
    delete m_pHeader.data();
}

ListOwner* CListCtrlEx::Owner() const {
    // An owner set explicitly wins; otherwise the parent widget serves when it implements
    // ListOwner, and with neither, commands sent to the owner are dropped.
    if (m_pOwner) return m_pOwner;
    return dynamic_cast<ListOwner*>(parentWidget());
}

void CListCtrlEx::SendToParent(int commandId) {
    if (ListOwner* owner = Owner()) owner->OnListCommand(this, commandId);
}

// ---- setup --------------------------------------------------------------

int CListCtrlEx::InitColumns() {
    // One pair of hidden-side flags per column, all reset; a negative column count gives none.
    m_aRowScroll.assign(static_cast<std::size_t>(std::max(0, m_nColumnCount)), OneRow{});
    // Under the English interface columns read left to right from their left
    // edge unless the owner says otherwise (as the drawer reads, only once
    // the shared services say which interface it is).
    Acol column;
    const CShare* share = host().share();
    m_bMirrored = share && share->UiLanguage == vlm::kLangEnglish;
    if (m_bMirrored) {
        column.bidiLevel = 0;
        column.alignment = CSimpLine::AlignLeft;
    }
    // The sideways bar shows where the shown part lies on screen, in every
    // language (a right-to-left bar would show the left end as its start).
    horizontalScrollBar()->setLayoutDirection(Qt::LeftToRight);
    // Every column starts as a copy of the same prototype, so under English all columns begin at
    // bidi level 0 and left-aligned.
    m_pHeader->m_aColumns.assign(static_cast<std::size_t>(std::max(0, m_nColumnCount)), column);
    m_pHeader->m_nColumnCount = m_nColumnCount;
    m_pHeader->m_nFirstColumn = m_nFirstColumn;
    m_rows.SetColumnCount(m_nColumnCount);
    m_highlight.Clear(m_nColumnCount);
    // Always reports success.
    return 1;
}

Acol& CListCtrlEx::Column(int c) { return m_pHeader->m_aColumns[static_cast<std::size_t>(c)]; }
std::vector<Acol>& CListCtrlEx::Columns() { return m_pHeader->m_aColumns; }

void CListCtrlEx::SetupList(int headerId, int addCaptionHeight) {
    m_nControlId = headerId;
    m_nRowHeight = listRowHeight(this);
    // The header is four pixels taller than a row.
    const int H = m_nRowHeight + 4;
    m_nTextColumnCount = layoutColumns(Columns(), H);
    QWidget* parent = parentWidget();
    if (!parent) {
        // Without a parent the header has nowhere to stand, so the geometry stays as it is and an
        // internal error is raised; the scroll bars are still updated.
        internalError(" lstctlex ", " (1568) ");
    } else {
        const QRect list = geometry();
        const int total = std::accumulate(Columns().begin(), Columns().end(), 0,
                                          [](int s, const Acol& c) { return s + c.width; });
        m_pHeader->setParent(parent);
        // Example: a list at (10, 20) sized 300 by 200, with rows 18 high, gives H = 22. The
        // header takes (10, 20) at a width of at least 300, and the list moves to (10, 42) with a
        // height of 178.
        m_pHeader->setGeometry(list.left(), list.top(), std::max(total, list.width()), H);
        setGeometry(list.left(), list.top() + H, list.width(), std::max(0, list.height() - H));
        m_pHeader->show();
        m_pHeader->raise();
    }
    UpdateScrollBars();
    setFocus();
}

void CListCtrlEx::FitColumns(int keepSelectionVisible) {
    if (!m_pHeader || !m_pHeader->parentWidget()) return;
    // A list whose owner sets widths wider than the list scrolls instead.
    if (m_bFitColumnsToWidth) fitColumnWidths(Columns(), m_nFirstColumn, ClientWidth());
    else recomputeEdges(Columns(), m_nFirstColumn);
    // The header stays directly above the list, as wide as the list, at its own height.
    m_pHeader->setGeometry(geometry().left(), geometry().top() - m_pHeader->height(), width(), m_pHeader->height());
    m_pHeader->update();
    viewport()->update();
    CheckHorzScroll();
    // Keeping the selection visible also narrows it to one row: the focused selected row, or else
    // the first selected row, becomes the only selection and takes the focus.
    if (keepSelectionVisible) {
        int row = m_rows.FocusedSelectedRow();
        if (row < 0) row = m_rows.FirstSelected();
        if (row >= 0) {
            const int top = TopRow();
            const int page = std::max(1, viewport()->height() / m_nRowHeight);
            m_rows.SelectOnly(row);
            m_rows.SetFocus(row);
            // The list scrolls only when that row lies outside the page shown, so a visible row
            // does not jump.
            if (row < top || row > top + page) EnsureVisible(row);
        }
    }
}

void CListCtrlEx::UpdateHorzScrollFlag() {
    UpdateScrollBars();
    // The flag is set from the range just computed; UpdateScrollBars read the old flag for its
    // page height, so a change affects the vertical range only at the next update.
    m_bHorzScrollBar = horizontalScrollBar()->maximum() > 0 ? 1 : 0;
}

void CListCtrlEx::CheckHorzScroll() {
    UpdateHorzScrollFlag();
    // Whenever sideways scrolling is possible, the view jumps to its start, which ScrollToStart
    // takes as the minimum when mirrored and the maximum otherwise.
    if (m_bHorzScrollBar) ScrollToStart();
}

void CListCtrlEx::ScrollToStart() {
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(m_bMirrored ? bar->minimum() : bar->maximum());
}

int CListCtrlEx::StripWidth() const {
    if (!m_pHeader || m_pHeader->m_aColumns.empty()) return 0;
    // The strip's width is the right edge of the last column.
    return m_pHeader->m_aColumns.back().right;
}

int CListCtrlEx::ViewX(int stripX) const {
    // Example with m_bMirrored set, a strip 300 wide and an offset of 20: strip x 230 maps to 300
    // - 230 - 20 = 50, and StripX(50) gives back 230.
    return (m_bMirrored ? StripWidth() - stripX : stripX) - HorizontalOffset();
}

int CListCtrlEx::StripX(int viewX) const {
    return m_bMirrored ? StripWidth() - HorizontalOffset() - viewX : viewX + HorizontalOffset();
}

std::pair<int, int> CListCtrlEx::ColumnSpan(const Acol& column) const {
    // When mirrored, flipping turns a column's right edge into its left edge in the view, so the
    // pair is swapped to stay ordered left to right.
    if (m_bMirrored) return {ViewX(column.right), ViewX(column.left)};
    return {ViewX(column.left), ViewX(column.right)};
}

int CListCtrlEx::ColumnAtView(int viewX) const {
    if (!m_pHeader) return -1;
    return columnAt(m_pHeader->m_aColumns, StripX(viewX));
}

void CListCtrlEx::UpdateScrollBars() {
    const int n = m_rows.Count();
    // The page is the number of whole rows that fit in the height left after a shown horizontal
    // bar, and at least one. Example: a height of 200 with rows 20 high and no horizontal bar
    // gives a page of 10, and 25 rows then give a vertical range of 0 to 15, so the last page is
    // full.
    const int page = std::max(1, (contentsRect().height() - (m_bHorzScrollBar ? horizontalScrollBar()->sizeHint().height() : 0)) /
                                     std::max(1, m_nRowHeight));
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setRange(0, std::max(0, n - page));
    int total = 0;
    // Only columns from m_nFirstColumn on count toward the horizontal range, since earlier columns
    // are never drawn.
    for (std::size_t c = static_cast<std::size_t>(std::max(0, m_nFirstColumn)); c < Columns().size(); ++c)
        total += Columns()[c].width;
    horizontalScrollBar()->setPageStep(ClientWidth());
    horizontalScrollBar()->setRange(0, std::max(0, total - ClientWidth()));
}

// The width rows are drawn in, also before the scroll area has laid itself out.
int CListCtrlEx::ClientWidth() const {
    // Repeats the page size of UpdateScrollBars to decide whether the vertical bar will show.
    // Before layout the bar's visibility is not settled, so the policy and the row count decide.
    // Example: with 30 rows, a page of 10 and the as-needed policy, the bar's hinted width is
    // subtracted.
    const int page = std::max(1, (contentsRect().height() - (m_bHorzScrollBar ? horizontalScrollBar()->sizeHint().height() : 0)) /
                                     std::max(1, m_nRowHeight));
    const bool vertical = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
                          (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && m_rows.Count() > page);
    return contentsRect().width() - (vertical ? verticalScrollBar()->sizeHint().width() : 0);
}

int CListCtrlEx::HorizontalOffset() const { return horizontalScrollBar()->value(); }

void CListCtrlEx::scrollContentsBy(int, int) {
    // Painting reads both scroll bar values directly, so the deltas are ignored and the header and
    // viewport are simply repainted.
    FollowHorizontalScroll();
    viewport()->update();
}

void CListCtrlEx::FollowHorizontalScroll() {
    if (m_pHeader) m_pHeader->update();
}

void CListCtrlEx::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// ---- rows ---------------------------------------------------------------

int CListCtrlEx::InsertItem(int row, const std::string& text) {
    // A negative row appends: the end index is passed as the position.
    const int at = m_rows.Insert(row, text, row < 0 ? m_rows.Count() : row);
    UpdateScrollBars();
    viewport()->update();
    return at;
}

void CListCtrlEx::AppendItems(std::vector<std::vector<std::string>> rows) {
    std::vector<ListRow>& all = m_rows.rows();
    // Rows are moved in without a repaint for each; the scroll bars and the repaint run once at
    // the end.
    all.reserve(all.size() + rows.size());
    for (auto& cells : rows) {
        ListRow row;
        row.cells = std::move(cells);
        // Each row is padded with empty cells or cut to the column count, so every row has one
        // cell per column.
        row.cells.resize(static_cast<std::size_t>(std::max(m_rows.ColumnCount(), 0)));
        all.push_back(std::move(row));
    }
    UpdateScrollBars();
    viewport()->update();
}

void CListCtrlEx::SetItemText(int row, int column, const std::string& text) {
    m_rows.SetText(row, column, text);
    viewport()->update();
}

void CListCtrlEx::SetItemCountEx(int count, ListRows::CellSource source) {
    m_rows.SetVirtual(count, std::move(source));
    UpdateScrollBars();
    viewport()->update();
}

void CListCtrlEx::DeleteAllItems() {
    m_rows.Clear();
    UpdateScrollBars();
    viewport()->update();
}

int CListCtrlEx::TopRow() const { return verticalScrollBar()->value(); }

int CListCtrlEx::RowAt(int y) const {
    // Example: with rows 20 high and top row 3, y = 45 gives row 3 + 2 = 5; a negative y or a row
    // past the end gives -1.
    const int row = TopRow() + y / std::max(1, m_nRowHeight);
    return y >= 0 && m_rows.Valid(row) ? row : -1;
}

void CListCtrlEx::EnsureVisible(int row) {
    if (!m_rows.Valid(row)) return;
    const int page = std::max(1, viewport()->height() / std::max(1, m_nRowHeight));
    // Scrolls as little as possible: a row above the page becomes the top row, and a row below it
    // becomes the bottom row. Example: with a page of 10 and top 0, row 14 sets the top to 5.
    if (row < TopRow()) verticalScrollBar()->setValue(row);
    else if (row >= TopRow() + page) verticalScrollBar()->setValue(row - page + 1);
}

void CListCtrlEx::SelectFocusShow(int row) {
    if (!m_rows.Valid(row)) return;
    m_rows.SelectOnly(row);
    m_rows.SetFocus(row);
    // The row becomes the anchor for later Shift extensions.
    m_nAnchorRow = row;
    EnsureVisible(row);
    viewport()->update();
}

// ---- checks and sorting by column --------------------------------------

void CListCtrlEx::CheckAll(int column) {
    // Only cells reading "1" or "0" change; any other text, drawn with the middle check image, is
    // left alone.
    for (int r = 0; r < m_rows.Count(); ++r)
        if (m_rows.Text(r, column) == "0") m_rows.SetText(r, column, "1");
    viewport()->update();
}

void CListCtrlEx::UncheckAll(int column) {
    for (int r = 0; r < m_rows.Count(); ++r)
        if (m_rows.Text(r, column) == "1") m_rows.SetText(r, column, "0");
    viewport()->update();
}

void CListCtrlEx::InvertChecks(int column) {
    for (int r = 0; r < m_rows.Count(); ++r) {
        const std::string& t = m_rows.Text(r, column);
        if (t == "1") m_rows.SetText(r, column, "0");
        else if (t == "0") m_rows.SetText(r, column, "1");
    }
    viewport()->update();
}

void CListCtrlEx::SortByColumn(int column) {
    // A list with texts on demand keeps its order: its rows are the owner's items.
    if (m_rows.IsVirtual()) {
        m_pHeader->m_nCurrentColumn = column;
        return;
    }
    setStatusPane1(uiString(vlm::ui_string::kSorting));
    m_pHeader->m_nSortColumn = column;
    auto& rows = m_rows.rows();
    // Each row's itemData is overwritten with its position before the sort, so after sorting it
    // tells where the row stood.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].itemData = static_cast<std::int64_t>(i);
    // The stable sort keeps rows with equal keys in their previous order; a row without a cell in
    // the column sorts as an empty text.
    std::stable_sort(rows.begin(), rows.end(), [column](const ListRow& a, const ListRow& b) {
        const std::string empty;
        const std::string& ta = column >= 0 && column < static_cast<int>(a.cells.size()) ? a.cells[static_cast<std::size_t>(column)] : empty;
        const std::string& tb = column >= 0 && column < static_cast<int>(b.cells.size()) ? b.cells[static_cast<std::size_t>(column)] : empty;
        return CompareRows(ta, tb) < 0;
    });
    // Selection flags travel with their rows, so the first selected row is found again and
    // scrolled to, or the top row when none is selected.
    const int first = m_rows.FirstSelected();
    EnsureVisible(first >= 0 ? first : 0);
    setStatusPane1({});
    viewport()->update();
}

// ---- drawing ------------------------------------------------------------

void CListCtrlEx::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), listTextStyle(13, this).background);
    const int top = TopRow();
    // One row more than fits is drawn, so a partly shown row at the bottom is painted.
    const int visible = viewport()->height() / std::max(1, m_nRowHeight) + 1;
    for (int r = top; r < m_rows.Count() && r <= top + visible; ++r) {
        const QRect rowRect(0, (r - top) * m_nRowHeight, viewport()->width(), m_nRowHeight);
        DrawItem(p, r, rowRect);
    }
}

void CListCtrlEx::DrawItem(QPainter& p, int row, const QRect& rowRect) {
    const ListRow& item = m_rows.At(row);
    const bool hasFocus = this->hasFocus();
    // A selected row looks highlighted only while the list has focus or m_bShowSelAlways is set; a
    // drop target is highlighted either way.
    const bool highlighted = (item.selected && (hasFocus || m_bShowSelAlways)) || item.dropHilited;
    const TextStyleLook look = listTextStyle(highlighted ? 14 : 13, this);
    const std::vector<Acol>& cols = Columns();
    if (cols.empty()) return;
    const Acol& firstShown = cols[static_cast<std::size_t>(std::clamp(m_nFirstColumn, 0, static_cast<int>(cols.size()) - 1))];
    // Taking the min and max of both spans covers the shown columns whether or not the strip is
    // flipped.
    const int spanLeft = std::min(ColumnSpan(firstShown).first, ColumnSpan(cols.back()).first);
    const int spanRight = std::max(ColumnSpan(firstShown).second, ColumnSpan(cols.back()).second);
    p.fillRect(QRect(QPoint(spanLeft, rowRect.top()), QPoint(spanRight - 1, rowRect.bottom())), look.background);
    p.setFont(look.font);
    p.setPen(look.text);
    const int centreY = rowRect.top() + rowRect.height() / 2;
    vlm::controls::KitHost& host = vlm::controls::host();
    const bool shortenInMiddle = property(vlm::text::kShortenInMiddleProperty).toBool();
    // The drawer's digits as the interface has them; a column of names on disk turns them off.
    const vlm::ScriptState interfaceState = m_cellDrawer.m_ScriptState;
    for (int c = m_nFirstColumn; c < static_cast<int>(cols.size()); ++c) {
        const Acol& col = cols[static_cast<std::size_t>(c)];
        m_cellDrawer.m_ScriptControl = host.scriptControl(col.storedText);
        const std::string& text = m_rows.Text(row, c);
        const bool highlightCell = m_highlight.flag && m_highlight.row == row && m_highlight.column == c;
        m_cellDrawer.m_nSelStart = highlightCell ? m_highlight.start : 0;
        m_cellDrawer.m_nSelEnd = highlightCell ? m_highlight.end : 0;
        // Each column starts again from the interface state, because a disk-name column changes
        // it.
        m_cellDrawer.m_ScriptState = interfaceState;
        if (col.diskName) m_cellDrawer.m_ScriptState.bits &= ~vlm::ScriptState::kDigitSubstitute;
        // Disk-name columns are drawn at bidi level 0 with no digit substitution, whatever the
        // column's own level.
        m_cellDrawer.m_ScriptState.setBidiLevel((col.diskName ? 0 : col.bidiLevel) & vlm::ScriptState::kBidiLevelMask);
        const auto [cellLeft, cellRight] = ColumnSpan(col);
        const int centreX = (cellLeft + cellRight) / 2;
        switch (col.kind) {
        case kColSign:
            // A sign cell draws its image only when the text is "1".
            if (text == "1") vlm::sharedImageLists().sixteen.draw(p, 0, QPoint(centreX - 5, centreY - 5));
            break;
        case kColCheck: vlm::sharedImageLists().eleven.draw(p, checkImageOf(text), QPoint(centreX - 5, centreY - 5)); break;
        case kColText: {
            const QRect cell(cellLeft + 1, rowRect.top(), cellRight - cellLeft - 2, rowRect.height() - 1);
            p.setFont(cellFont(this, c, look.font, toWide(text)));
            // Only the focused row of the focused list gets the scrolling treatment.
            const bool scrollRow = item.focused && hasFocus;
            if (!scrollRow) {
                // The focused row of the focused list scrolls its cell from the
                // start instead; the other rows may keep both ends.
                if (shortenInMiddle) vlm::text::DrawTextShortenedInMiddle(m_cellDrawer, &p, cell, text, col.alignment);
                else m_cellDrawer.DrawText(&p, cell, text, col.alignment, true);
                break;
            }
            // The focused row keeps the scroll state of its shortened cells.
            const bool scrollCell = row == m_nScrollRow && c == m_nScrollColumn;
            int offset = 0;
            if (scrollCell) {
                // The offset is clamped to the text and keeps at least its last character: for a
                // 10-character text, an offset of 15 becomes 9.
                offset = std::clamp(m_nScrollOffset, 0, std::max(0, static_cast<int>(text.size()) - 1));
                m_nScrollOffset = offset;
                // The find highlight moves by the same offset, so it stays on the same characters
                // of the scrolled text.
                m_cellDrawer.m_nSelStart -= offset;
                m_cellDrawer.m_nSelEnd -= offset;
            }
            const int result = m_cellDrawer.DrawText(&p, cell, text.substr(static_cast<std::size_t>(offset)),
                                                     col.alignment, true);
            const bool shortened = result == CSimpLine::DrawnShortened;
            // The first shortened cell drawn in another row makes that row the scroll row, with
            // its offset reset to 0.
            if (row != m_nScrollRow && shortened) {
                m_nScrollRow = row;
                m_nScrollOffset = 0;
            }
            if (c < static_cast<int>(m_aRowScroll.size())) {
                const int scrolled = scrollCell && offset > 0 ? 1 : 0;
                // The two flags say on which side text is hidden. In a right-aligned cell the cut
                // end and the scrolled-off start lie on the opposite sides from a left-aligned
                // one, so the pair is swapped.
                m_aRowScroll[static_cast<std::size_t>(c)] = col.alignment == CSimpLine::AlignRight
                                                                ? OneRow{shortened, scrolled}
                                                                : OneRow{scrolled, shortened};
            }
            break;
        }
        default: break;
        }
    }
    // The interface state is put back so later rows start from it.
    m_cellDrawer.m_ScriptState = interfaceState;
    if (item.focused && hasFocus) {
        p.save();
        p.setPen(QPen(look.text, 1, Qt::DotLine));
        p.drawRect(QRect(QPoint(spanLeft, rowRect.top()), QPoint(spanRight - 1, rowRect.bottom())));
        p.restore();
    }
}

// ---- commands -----------------------------------------------------------

void CListCtrlEx::OnCommand(int id) {
    // The owner gets each command first; when it takes one, the list's own handler does not run.
    if (ListOwner* owner = Owner(); owner && owner->TakeListCommand(this, id)) return;
    switch (id) {
    case kCmdOpen: OnOpen(); break;
    case kCmdSelectAll: OnSelectAll(); break;
    case kCmdFind: OnFind(); break;
    case kCmdSaveAs: OnSaveAs(); break;
    case kCmdPrint: OnPrint(); break;
    case kCmdCut: OnCut(); break;
    case kCmdCopy: OnCopy(); break;
    case kCmdPaste: OnPaste(); break;
    case kCmdInsertRow: OnInsertRow(); break;
    case kCmdDelete: OnDelete(); break;
    case kCmdEditCell: OnEditCell(); break;
    case kCmdParent:
        // Sent only when a second parent command is set.
        if (m_nSecondParentCommand) SendToParent(m_nSecondParentCommand);
        break;
    case kCmdImportFile: SendToParent(kCmdImportFile); break;
    case kCmdExportFile:
        // An empty list sends no export request.
        if (m_rows.Count() > 0) SendToParent(kCmdExportFile);
        break;
    case kCmdHelp: {
        // Help opens only when the parent window has a help id.
        const int windowId = vlm::controls::helpIdOf(parentWidget());
        if (windowId != 0) vlm::controls::showContextHelp(windowId, vlm::controls::controlIdOf(this));
        break;
    }
    // All four directions go through FindNext, which reads the search from the shared find
    // options.
    case kFindFirst: case kFindLast: case kFindPrevious: case kFindNext: FindNext(); break;
    case kFindAll: FindAll(); break;
    default: break;
    }
}

void CListCtrlEx::OnOpen() {
    if (m_nOpenCommand) SendToParent(m_nOpenCommand);
}

void CListCtrlEx::OnSelectAll() {
    for (ListRow& r : m_rows.rows()) r.selected = true;
    viewport()->update();
}

void CListCtrlEx::OnFind() {
    FindOptions& o = findOptions();
    m_highlight.row = m_rows.FocusedRow() - 1;
    // The find options are shared between lists; when another list used them last, the chosen
    // column is reset, since a column choice belongs to that list.
    if (o.listControlId != m_nControlId || o.listHelpId != m_nHelpId) {
        o.listControlId = m_nControlId;
        o.listHelpId = m_nHelpId;
        o.chosenColumn = 0;
        o.chosenColumnIndex = 0;
    }
    // A cancelled dialog clears the highlight.
    if (!listDialogs().RunFind(this)) m_highlight.Clear(m_nColumnCount);
    viewport()->update();
}

void CListCtrlEx::FindNext() {
    FindOptions& o = findOptions();
    if (o.listControlId != m_nControlId || o.listHelpId != m_nHelpId) {
        o.listControlId = m_nControlId;
        o.listHelpId = m_nHelpId;
        o.chosenColumn = 0;
        o.chosenColumnIndex = 0;
    }
    // The search phrase replaces the type-ahead text.
    m_strTyped = o.phrase;
    ListFindContext cx;
    cx.rows = &m_rows;
    cx.columns = &Columns();
    cx.topRow = TopRow();
    cx.sortEnable = m_pHeader->m_bSortEnable != 0;
    cx.sortColumn = m_pHeader->m_nSortColumn;
    const ListFindResult r = FindNextInList(cx, o, m_highlight);
    // A hit is shown and scrolled into view; a miss leaves the view where it was.
    if (r.row >= 0) {
        ShowFindHit(m_rows, m_highlight);
        EnsureVisible(r.row);
    }
    viewport()->update();
}

void CListCtrlEx::FindAll() {
    FindAllSteps steps;
    steps.findNext = [this] {
        FindNext();
        return m_highlight.row;
    };
    steps.start = [this](int first, bool html) -> std::optional<std::string> {
        // A stop requested before the listing starts ends it before any output.
        if (vlm::controls::stopFlag() != 0) return std::nullopt;
        std::string body = ExportBlock(ExportCaptionLine(Columns()), html);
        // The first hit's row is added after the caption only when all rows are exported or that
        // row is selected.
        if (m_nExportAllRows || m_rows.At(first).selected) body += ExportBlock(FindAllRowLine(m_rows, Columns(), first), html);
        return body;
    };
    steps.beforeFurtherHits = [this] {
        vlm::controls::stopFlag() = 0;
        // The next row is searched whole: from its last column, not from the
        // column of the first hit, which would skip the cells before it.
        ++m_highlight.row;
        m_highlight.column = m_nColumnCount;
        m_highlight.start = -1;
    };
    // A stop answered inside the last row's search ends the list too.
    steps.stopRequested = [] { return vlm::controls::stopRequested(); };
    steps.hitLine = [this](int row) { return FindAllRowLine(m_rows, Columns(), row); };
    // When the listing completes, the highlight's start is reset.
    if (RunFindAll(findOptions(), steps)) m_highlight.start = -1;
}

std::string CListCtrlEx::ExportText(bool allRows) const {
    return vlm::controls::ExportBody(m_rows, m_pHeader->m_aColumns, allRows);
}

bool CListCtrlEx::SaveAsFile(const std::string& path, bool html, bool allRows) {
    return plainWrite(path, ExportFile(ExportText(allRows), html));
}

// Where the export goes: entry 104 after the format dialog when printing,
// else a chosen file with room for it (the type follows its extension).
std::optional<std::string> CListCtrlEx::ChooseExportPath() {
    if (printExport()) {
        if (!listDialogs().ChooseExportFormat(this)) return std::nullopt;
        return vlm::controls::filePath(vlm::entry::kPrintExport);
    }
    bool html = exportHtml();
    const auto chosen = listDialogs().ChooseSaveFile(this, html);
    if (!chosen) return std::nullopt;
    if (!listDialogs().CheckFreeSpace(QFileInfo(QString::fromStdString(*chosen)).absolutePath().toStdString() + "/"))
        return std::nullopt;
    // The chosen format is stored only once a file with room has been chosen.
    exportType() = html ? 1 : 0;
    return chosen;
}

void CListCtrlEx::OnSaveAs() {
    // Reset first, so that OnPrint sees success only from this run.
    m_bExportDone = 0;
    const auto path = ChooseExportPath();
    if (!path) return;
    bool allRows = true;
    // The record filter may narrow the export to the selected rows; cancelling it stops the save.
    if (!listDialogs().FilterRecords(this, allRows)) return;
    m_nExportAllRows = allRows ? 1 : 0;
    if (!SaveAsFile(*path, exportHtml(), allRows)) return;
    // When printing, the written file is not shown to the user.
    if (!printExport()) listDialogs().ShowExportedFile(*path);
    m_bExportDone = 1;
}

void CListCtrlEx::OnPrint() {
    // The shared print flag makes ChooseExportPath pick the print entry; it is cleared afterwards
    // however the save ended.
    printExport() = true;
    OnSaveAs();
    if (m_bExportDone)
        listDialogs().PrintTextFile(vlm::controls::filePath(vlm::entry::kPrintExport));
    printExport() = false;
}

void CListCtrlEx::OnCut() {
    // Copy runs first, so a delete the user declines leaves the rows in place with their text on
    // the clipboard.
    OnCopy();
    OnDelete();
}

void CListCtrlEx::OnCopy() {
    const QString text = toWide(CopyText(m_rows, m_nFirstColumn));
    QApplication::clipboard()->setText(text);
}

void CListCtrlEx::OnPaste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return;
    const std::string text = toCode(data->text());
    for (const auto& cells : PasteRowsFromText(text, m_nColumnCount, m_nFirstColumn)) {
        const int row = m_rows.Insert(-1, {}, m_rows.Count());
        for (int c = 0; c < m_nColumnCount; ++c) m_rows.SetText(row, c, cells[static_cast<std::size_t>(c)]);
        UpdateScrollBars();
        // Pasted rows join the selection one by one, so all of them end up selected, with the last
        // one focused.
        AddSelectedRow(row);
    }
    CheckHorzScroll();
}

void CListCtrlEx::OnInsertRow() {
    const int row = m_rows.Insert(-1, {}, m_rows.Count());
    UpdateScrollBars();
    AddSelectedRow(row);
}

// A new row joins the selection (rows pasted or inserted before it stay
// selected), takes the focus and is scrolled into view.
void CListCtrlEx::AddSelectedRow(int row) {
    if (!m_rows.Valid(row)) return;
    m_rows.SetSelected(row, true);
    m_rows.SetFocus(row);
    m_nAnchorRow = row;
    EnsureVisible(row);
    viewport()->update();
}

void CListCtrlEx::OnDelete() {
    // With no selection the user is asked to select rows, and nothing is sent to the owner.
    if (m_rows.FirstSelected() < 0) {
        askMessage(vlm::message::kSelectRowsToDelete);
        return;
    }
    if (m_bConfirmDelete && askMessage(m_nDeleteMessage) != vlm::kYes) return;
    // The owner hears of the delete before any row goes and again after all of them are gone.
    SendToParent(kCmdBeforeDelete);
    vlm::controls::stopFlag() = 0;
    std::vector<RemovedRow> removed;
    // Rows go one at a time, always the first selected one, until none is left or a stop is
    // requested; after a stop, only the rows taken so far are reported.
    for (;;) {
        if (vlm::controls::stopRequested()) break;
        const int row = m_rows.FirstSelected();
        if (row < 0) break;
        // The rows erased so far all stood before this one.
        removed.push_back({row + static_cast<int>(removed.size()), m_rows.Take(row)});
        m_nLastDeletedRow = row;
    }
    UpdateScrollBars();
    // The row now at the last deleted index becomes the selection, or else the new last row.
    // Example: with 10 rows and rows 8 and 9 selected, both are taken at index 8, 8 rows remain,
    // and row 7 is selected.
    const int row = std::min(m_nLastDeletedRow, m_rows.Count() - 1);
    if (row >= 0) SelectFocusShow(row);
    viewport()->update();
    SendToParent(kCmdAfterDelete);
    emit rowsRemoved(removed);
}

void CListCtrlEx::OnEditCell() {
    const int row = m_rows.FocusedSelectedRow();
    if (row < 0) return;
    // The column is the one under the last right click, or under the point that Ctrl+Backspace
    // sets.
    const int column = ColumnAtView(m_ptRightClick.x());
    if (column < m_nFirstColumn) return;
    const std::string& text = m_rows.Text(row, column);
    // A check cell toggles between "1" and "0", and any other text is left.
    if (Column(column).kind == kColCheck && m_bClickTogglesChecks) {
        if (text == "1") m_rows.SetText(row, column, "0");
        else if (text == "0") m_rows.SetText(row, column, "1");
    } else if (m_aMenuFlags[15]) {
        g_bFillingList = 1;
        const auto name = listDialogs().EnterName(this, text, nullptr, nullptr);
        g_bFillingList = 0;
        if (name && !name->empty()) m_rows.SetText(row, column, *name);
    }
    viewport()->update();
}

// ---- type-ahead ---------------------------------------------------------

void CListCtrlEx::TypeChar(unsigned char c, long long clock) {
    m_highlight.Clear(m_nColumnCount);
    // Uppercase ASCII letters are folded to lowercase before matching.
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    // A Latin key typed while the typing language is Arabic or Farsi types its local letter.
    if (const std::uint8_t typing = vlm::controls::typingLanguage();
        c >= 1 && c <= 127 && (typing == vlm::kLangArabic || typing == vlm::kLangFarsi)) {
        if (const std::uint8_t local = vlm::controls::latinToLocal(c)) c = local;
    }
    // Keys less than about 1.5 seconds apart extend the typed text, and a longer pause starts it
    // again. Example: 'a' at 1000 ms and 'b' at 2400 ms give "ab"; 'c' at 4000 ms, 1600 ms later,
    // restarts at "c".
    if (clock - m_nLastKeyClock < 1501) {
        m_strTyped += static_cast<char>(c);
        m_bTypeRestart = false;
    } else {
        m_strTyped = std::string(1, static_cast<char>(c));
        m_bTypeRestart = true;
    }
    TypeAhead();
    m_nLastKeyClock = clock;
}

void CListCtrlEx::TypeAhead() {
    const int column = m_pHeader->GetCurrentColumn();
    // Type-ahead runs only in a valid current column whose kind value is at most 2.
    if (column < 0 || column >= static_cast<int>(Columns().size()) || Column(column).kind > 2) return;
    // The column counts as sorted only when sorting is enabled and it is the sort column.
    const bool sorted = m_pHeader->m_bSortEnable && column == m_pHeader->m_nSortColumn;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int row = vlm::controls::TypeAhead(m_rows, column, m_strTyped, m_rows.FocusedRow(), m_bTypeRestart, sorted);
    QApplication::restoreOverrideCursor();
    // The row found becomes the selection as well as the focus: OK and Enter
    // act on the selection, so they open the row the user typed.
    if (row >= 0) SelectFocusShow(row);
}

// ---- keys and mouse -----------------------------------------------------

void CListCtrlEx::HideTooltip() {
    // The tool tip is hidden only when this list has shown one.
    if (!m_strTooltip.empty()) vlm::controls::HideToolTip();
    m_strTooltip.clear();
}

void CListCtrlEx::TrackTooltip(const QPoint& pos) {
    const int row = RowAt(pos.y());
    const int column = ColumnAtView(pos.x());
    // Moving within the same cell leaves the tip as it is.
    if (row == m_nTooltipRow && column == m_nTooltipColumn) return;
    m_nTooltipRow = row;
    m_nTooltipColumn = column;
    HideTooltip();
    // Only text cells get a tip.
    if (row < 0 || column < m_nFirstColumn || Column(column).kind != kColText) return;
    const Acol& col = Column(column);
    const std::string& text = m_rows.Text(row, column);
    const QFontMetrics fm(listTextStyle(13, this).font);
    // Text that fits the column, less two pixels on each side, needs no tip. Example: a column 100
    // wide shows a tip only for text wider than 96 pixels.
    if (fm.horizontalAdvance(toWide(text)) <= col.right - col.left - 2 - 2) return;
    // A name on disk reads in the tip as in its cell.
    m_strTooltip = col.diskName ? vlm::FramedPath(text) : text;
    vlm::controls::ShowToolTip(m_strTooltip, viewport()->mapToGlobal(pos));
}

void CListCtrlEx::mouseMoveEvent(QMouseEvent* e) {
    QAbstractScrollArea::mouseMoveEvent(e);
    UpdateScrollZones(e->position().toPoint());
    // While the pointer is in a scroll zone, no tip is tracked.
    if (!m_bScrollLeft && !m_bScrollRight) TrackTooltip(e->position().toPoint());
}

void CListCtrlEx::UpdateScrollZones(const QPoint& pos) {
    m_nScrollColumn = -1;
    m_bScrollLeft = m_bScrollRight = 0;
    const int x = pos.x();
    // Zones exist only on the scroll row, in columns whose text is hidden on a side; each zone is
    // the 15 pixels at that edge.
    if (RowAt(pos.y()) == m_nScrollRow && m_nScrollRow >= 0) {
        for (int c = m_nFirstColumn; c < static_cast<int>(m_aRowScroll.size()); ++c) {
            const OneRow& flags = m_aRowScroll[static_cast<std::size_t>(c)];
            if (!flags.hiddenLeft && !flags.hiddenRight) continue;
            const auto [left, right] = ColumnSpan(Column(c));
            m_bScrollLeft = flags.hiddenLeft && x >= left && x <= left + 15;
            m_bScrollRight = flags.hiddenRight && x >= right - 15 && x <= right;
            // The search stops at the column under the pointer.
            if (x >= left && x < right) {
                m_nScrollColumn = c;
                break;
            }
        }
    }
    if (m_bScrollLeft || m_bScrollRight) {
        // The cursor shows which way the zone scrolls. The timer repeats the step at the host's
        // scroll delay, at least 1 ms, until the pointer leaves the zones.
        viewport()->setCursor(m_bScrollLeft ? Qt::SizeHorCursor : Qt::SplitHCursor);
        if (!m_scrollTimer.isActive()) {
            m_scrollTimer.start(std::max(1, vlm::controls::host().scrollDelay()));
        }
    } else {
        viewport()->unsetCursor();
        m_scrollTimer.stop();
    }
}

void CListCtrlEx::ScrollStep() {
    if (m_nScrollColumn < 0 || !m_rows.Valid(m_nScrollRow) || m_nScrollColumn >= static_cast<int>(m_aRowScroll.size()))
        return;
    const OneRow& flags = m_aRowScroll[static_cast<std::size_t>(m_nScrollColumn)];
    const bool rightAligned = Column(m_nScrollColumn).alignment == CSimpLine::AlignRight;
    // In a right-aligned column the left zone moves the offset forward and the right zone moves it
    // back; other columns swap the sides. The offset never drops below 0 here, and DrawItem clamps
    // its upper end.
    if (rightAligned) {
        if (m_bScrollLeft && flags.hiddenLeft) ++m_nScrollOffset;
        else if (m_bScrollRight && flags.hiddenRight) --m_nScrollOffset;
    } else {
        if (m_bScrollLeft && flags.hiddenLeft) --m_nScrollOffset;
        else if (m_bScrollRight && flags.hiddenRight) ++m_nScrollOffset;
    }
    if (m_nScrollOffset < 0) m_nScrollOffset = 0;
    viewport()->update();
}

bool CListCtrlEx::event(QEvent* e) {
    const QEvent::Type type = e->type();
    // The base class handles the event first, so the focused row has already moved when the change
    // is reported.
    const bool handled = QAbstractScrollArea::event(e);
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::FocusIn) ReportRowChange();
    return handled;
}

bool CListCtrlEx::viewportEvent(QEvent* e) {
    const QEvent::Type type = e->type();
    const bool handled = QAbstractScrollArea::viewportEvent(e);
    // At the release: what the owner does then (a long fill that peeks at the
    // queue) cannot swallow the release the list still waits for.
    if (type == QEvent::MouseButtonRelease) ReportRowChange();
    return handled;
}

void CListCtrlEx::TakeRowAsReported() {
    // Marks the current focused row and generation as already reported, so the next
    // ReportRowChange emits nothing for them.
    m_nReportedRow = m_rows.FocusedRow();
    m_nReportedGeneration = m_rows.Generation();
}

// The last thing the list does for an event: the owner may close the window.
void CListCtrlEx::ReportRowChange() {
    const int row = m_rows.FocusedRow();
    // A new generation counts as a change even when the focused row's index is unchanged.
    if (row == m_nReportedRow && m_rows.Generation() == m_nReportedGeneration) return;
    m_nReportedRow = row;
    m_nReportedGeneration = m_rows.Generation();
    emit rowChanged(row);
}

bool CListCtrlEx::focusNextPrevChild(bool next) {
    // With a tab handler set, Tab never moves focus along Qt's chain; keyPressEvent hands the key
    // to the handler instead.
    if (m_tabToOwner) return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void CListCtrlEx::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
}

// The rows lose their focused look at once; a tool tip goes with the focus
// (a book opened from the list takes it).
void CListCtrlEx::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    HideTooltip();
    viewport()->update();
}

void CListCtrlEx::leaveEvent(QEvent* e) {
    QAbstractScrollArea::leaveEvent(e);
    HideTooltip();
    // Resetting the cell lets a tip show again when the pointer comes back to the same cell.
    m_nTooltipRow = m_nTooltipColumn = -1;
    m_bScrollLeft = m_bScrollRight = 0;
}

void CListCtrlEx::hideEvent(QHideEvent* e) {
    HideTooltip();
    QAbstractScrollArea::hideEvent(e);
}

void CListCtrlEx::changeEvent(QEvent* e) {
    // Deactivating the window hides the tip.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) HideTooltip();
    QAbstractScrollArea::changeEvent(e);
}

bool CListCtrlEx::HandleListKey(QKeyEvent* e) {
    // The flag at index k enables the matching menu command; run consumes the key even when the
    // flag is off.
    const auto flag = [this](int k) { return m_aMenuFlags[static_cast<std::size_t>(k)] != 0; };
    const bool ctrl = isCtrl(e), shift = isShift(e);
    // A key runs the command of the menu entry its flag offers.
    const auto run = [&](int k) {
        if (flag(k)) OnCommand(listMenuCommand(k));
        return true;
    };
    switch (e->key()) {
    case Qt::Key_Backspace:
        // Ctrl+Backspace edits the cell of the header's current column: the stored right-click
        // point is moved to that column's centre for OnEditCell.
        if (ctrl && !Columns().empty()) {
            const int current = std::clamp(m_pHeader->GetCurrentColumn(), 0, static_cast<int>(Columns().size()) - 1);
            const auto [left, right] = ColumnSpan(Column(current));
            m_ptRightClick = QPoint((left + right) / 2, m_ptRightClick.y());
            OnEditCell();
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left and Right only scroll sideways and are consumed even when nothing scrolls, so they
        // never move the focused row.
        if (m_bHorzScrollBar)
            horizontalScrollBar()->triggerAction(e->key() == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                                          : QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Insert:
        if (ctrl) return run(10);
        if (shift) return run(11);
        return run(13);
    case Qt::Key_Delete: return run(14);
    case Qt::Key_Menu:
        // The menu key opens the menu at the last left-click point.
        ShowContextMenu(m_ptClick);
        return true;
    case Qt::Key_F3: {
        const FindOptions& o = findOptions();
        // F3 acts only after a prepared search and with flag 3 set; Ctrl without Shift is consumed
        // and does nothing.
        if (o.preparedWide.isEmpty() || o.phrase.empty() || !flag(3) || (ctrl && !shift)) return true;
        const int command = shift ? kFindPrevious : kFindNext;
        // Shift searches backward; the find text is prepared again only when the direction
        // changes.
        if (findOptions().command != command) {
            findOptions().command = command;
            PrepareFindText(findOptions());
        }
        // The search starts from the focused row.
        m_highlight.row = m_rows.FocusedRow();
        FindNext();
        return true;
    }
    default: break;
    }
    if (!ctrl) return false;
    switch (e->key()) {
    case Qt::Key_A: return run(2);
    case Qt::Key_C: return run(10);
    case Qt::Key_F: return run(3);
    case Qt::Key_I: return run(17);
    case Qt::Key_K: return run(6);
    case Qt::Key_O: return run(0);
    case Qt::Key_P: return run(7);
    case Qt::Key_V: return run(11);
    case Qt::Key_X: return run(9);
    default: return false;
    }
}

void CListCtrlEx::keyPressEvent(QKeyEvent* e) {
    // Tab and Shift+Tab go to the owner's handler first, with true meaning forward; when the
    // handler returns false, the key goes on as usual.
    if (m_tabToOwner && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
        m_tabToOwner(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier)))
        return;
    HideTooltip();
    // Any key other than F3 and F4 clears the find highlight.
    if (e->key() != Qt::Key_F3 && e->key() != Qt::Key_F4) m_highlight.Clear(m_nColumnCount);
    if (HandleListKey(e)) return;
    // Enter and Esc are the dialog's OK and Cancel, never type-ahead.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        // Ignoring the event lets it pass up to the window that holds the list.
        e->ignore();
        return;
    }
    NavigateKey(e);
}

void CListCtrlEx::NavigateKey(QKeyEvent* e) {
    const int n = m_rows.Count();
    int f = m_rows.FocusedRow();
    const int page = std::max(1, viewport()->height() / std::max(1, m_nRowHeight));
    int to = -1;
    switch (e->key()) {
    // Example with no rows: Down gives min(-1, …) = -1 and nothing happens; Home gives 0, which
    // SelectFocusShow rejects.
    case Qt::Key_Down: to = std::min(n - 1, f + 1); break;
    case Qt::Key_Up: to = std::max(0, f - 1); break;
    case Qt::Key_PageDown: to = std::min(n - 1, f + page); break;
    case Qt::Key_PageUp: to = std::max(0, f - page); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = n - 1; break;
    default: {
        const QString text = e->text();
        // A printable key without Ctrl goes to type-ahead with the first byte of its converted
        // code; other keys go to the base class.
        if (!isCtrl(e) && text.size() == 1 && text[0].unicode() != 0) {
            std::string code = toCode(text);
            if (!code.empty()) TypeChar(static_cast<unsigned char>(code[0]), clockMs());
            return;
        }
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    }
    if (to < 0) return;
    // Shift selects the range from the anchor to the target and focuses the target; the anchor
    // stays where it was.
    if (isShift(e) && m_nAnchorRow >= 0) {
        m_rows.ClearSelection();
        for (int r = std::min(m_nAnchorRow, to); r <= std::max(m_nAnchorRow, to); ++r) m_rows.SetSelected(r, true);
        m_rows.SetFocus(to);
        EnsureVisible(to);
        viewport()->update();
    } else {
        SelectFocusShow(to);
    }
}

void CListCtrlEx::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    m_highlight.Clear(m_nColumnCount);
    if (e->button() == Qt::RightButton) {
        m_ptRightClick = pos;
        // The menu opens only when the list still exists after taking the row.
        if (TakeRightClickRow(pos)) ShowContextMenu(pos);
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    m_ptClick = pos;
    setFocus();
    const int row = RowAt(pos.y());
    const int column = ColumnAtView(pos.x());
    // A left click on a check cell toggles it, when m_bClickTogglesChecks is set and the cell
    // holds "1" or "0", without changing the selection.
    if (row >= 0 && column >= m_nFirstColumn && Column(column).kind == kColCheck && m_bClickTogglesChecks) {
        const std::string& t = m_rows.Text(row, column);
        if (t == "1" || t == "0") {
            m_rows.SetText(row, column, t == "1" ? "0" : "1");
            viewport()->update();
            return;
        }
    }
    if (row < 0) return;
    // Ctrl toggles a row's selection and makes that row the new anchor.
    if (isCtrl(e)) {
        m_rows.SetSelected(row, !m_rows.At(row).selected);
        m_rows.SetFocus(row);
        m_nAnchorRow = row;
    } else if (isShift(e) && m_nAnchorRow >= 0) {
        m_rows.ClearSelection();
        for (int r = std::min(m_nAnchorRow, row); r <= std::max(m_nAnchorRow, row); ++r) m_rows.SetSelected(r, true);
        m_rows.SetFocus(row);
    } else {
        SelectFocusShow(row);
    }
    viewport()->update();
}

bool CListCtrlEx::TakeRightClickRow(const QPoint& pos) {
    const int row = RowAt(pos.y());
    // A click below the rows still opens the menu, with the selection unchanged.
    if (!m_rows.Valid(row)) return true;
    // A click on a selected row keeps the whole selection, so the menu acts on all of it.
    if (m_rows.At(row).selected) {
        m_rows.SetFocus(row);
        viewport()->update();
    } else {
        SelectFocusShow(row);
    }
    // The owner follows the row before a command of the menu asks it for its rows.
    const QPointer<CListCtrlEx> alive(this);
    setFocus();
    if (alive) ReportRowChange();
    return !alive.isNull();
}

void CListCtrlEx::mouseDoubleClickEvent(QMouseEvent* e) {
    mousePressEvent(e);
    // The second press is first handled as a press, then the open command goes to the owner.
    if (e->button() == Qt::LeftButton && m_nOpenCommand) SendToParent(m_nOpenCommand);
}

void CListCtrlEx::contextMenuEvent(QContextMenuEvent* e) {
    // A mouse-raised menu has already been shown by mousePressEvent; a menu raised by keyboard
    // opens at the last left-click point.
    if (e->reason() != QContextMenuEvent::Mouse) ShowContextMenu(m_ptClick);
}

std::vector<ListMenuItem> CListCtrlEx::ContextMenuItems() const { return BuildListMenu(m_aMenuFlags, menuStrings()); }

void CListCtrlEx::ShowContextMenu(const QPoint& at) {
    // The chosen command, if there is one, goes through OnCommand, so the owner may take it first.
    if (const int command = RunListContextMenu(this, ContextMenuItems(), viewport()->mapToGlobal(at)))
        OnCommand(command);
}
