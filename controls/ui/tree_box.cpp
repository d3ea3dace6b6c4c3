/*
 * Shows a tree in a list control. m_tree drives the rows in m_rows (loading, expanding, clipboard,
 * insert, rename), and each wrapper here then calls AfterChange to refresh the scroll bars, column
 * fit, focus visibility and viewport. Connector lines, node images and expand boxes are drawn in
 * tree coordinates measured from the root edge at the right of the text column, and are mirrored
 * under the English interface. A left drag beyond 4 pixels collects the selection in cut mode.
 * Resting over a node toggles it, and the release asks before pasting the collected nodes on the
 * row below the pointer.
 */
#include "controls/ui/tree_box.h"

#include "app/core/image_lists.h"
#include "app/core/message_numbers.h"
#include "app/core/share_cursors.h"
#include "controls/core/control_services.h"
#include "controls/core/list_export.h"
#include "controls/ui/find_all_export.h"
#include "controls/ui/legible_arabic_font.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/list_look.h"
#include "platform/asker.h"
#include "platform/long_operation.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

using namespace vlm::controls;

namespace {

// Draws only the odd x values between the two ends, whichever end comes first, which gives a
// dotted line.
void dottedHorizontal(QPainter& p, int x1, int x2, int y) {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
        if (x & 1) p.drawPoint(x, y);
}

void dottedVertical(QPainter& p, int x, int top, int bottom) {
    // Draws every second pixel from top through bottom. A negative top or an empty span draws
    // nothing.
    if (top < 0 || top >= bottom) return;
    for (int y = top; y <= bottom; y += 2) p.drawPoint(x, y);
}

// Images of the 16-pixel list for a node: an open or closed folder, a card
// (a leaf of kind 0), and their collected forms; the 9-pixel expand boxes.
constexpr int kOpenFolder = 11, kClosedFolder = 12, kCard = 13, kCollectedClosed = 14, kCollectedOpen = 15,
              kCollectedCard = 28;
constexpr int kPlusBox = 0, kMinusBox = 1;

// For example, an open folder in collected form gives 15 and a plain card gives 13.
int nodeImageOf(bool folder, bool open, bool collected) {
    if (!folder) return collected ? kCollectedCard : kCard;
    if (open) return collected ? kCollectedOpen : kOpenFolder;
    return collected ? kCollectedClosed : kClosedFolder;
}

}  // namespace

// m_tree works directly on the same m_rows that the list draws, so its changes only need
// AfterChange to show.
CTreeBox::CTreeBox(QWidget* parent) : CListCtrlEx(parent), m_tree(m_rows, vlm::controls::markDamagedUserFile) {
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(1200);
    // Single-shot and restarted by each drag move, so it fires after the pointer rests 1200 ms
    // during a drag. It then opens a "+" node or closes a "-" node under the pointer.
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] {
        if (m_nDragSource < 0 || !m_rows.Valid(m_nHoverRow)) return;
        if (m_tree.SignOf(m_nHoverRow) == "+") ExpandRow(m_nHoverRow);
        else if (m_tree.SignOf(m_nHoverRow) == "-") CollapseRow(m_nHoverRow);
    });
}

// Every column before kTreeText is hidden with width 0, sorting is turned off, and the text column
// becomes the header's current column.
void CTreeBox::SetupTreeColumns(const std::string& caption, int width) {
    m_nColumnCount = kTreeColumnCount;
    m_nFirstColumn = kTreeText;
    InitColumns();
    for (int c = 0; c < kTreeText; ++c) {
        Column(c).width = 0;
        Column(c).kind = kColHidden;
    }
    Column(kTreeText).caption = caption;
    Column(kTreeText).width = width;
    m_pHeader->m_bSortEnable = 0;
    m_pHeader->m_nCurrentColumn = kTreeText;
}

// A fit of -1 skips FitColumns, and any other value is passed to it. The focused row is then
// scrolled into view.
void CTreeBox::AfterChange(int fit) {
    UpdateScrollBars();
    if (fit >= 0) FitColumns(fit);
    const int f = m_rows.FocusedRow();
    if (f >= 0) EnsureVisible(f);
    viewport()->update();
}

bool CTreeBox::LoadTree(const std::string& path, bool openForWriting, bool showRoot) {
    const bool ok = m_tree.LoadTree(path, openForWriting, showRoot);
    AfterChange(-1);
    return ok;
}

int CTreeBox::LoadState(const std::string& path) {
    const int focused = m_tree.LoadState(path);
    AfterChange(0);
    return focused;
}

void CTreeBox::ShowRoot() {
    m_tree.ShowRoot();
    AfterChange(-1);
}

void CTreeBox::InsertNode(const _Memhold& node, int index) {
    m_tree.InsertNode(node, index);
    AfterChange(1);
}

int CTreeBox::ExpandRow(int row) {
    const int done = m_tree.ExpandRow(row);
    // A result of 0 means nothing was expanded, so no refresh is done, but the focus is still
    // taken.
    if (done) AfterChange(0);
    setFocus();
    return done;
}

void CTreeBox::CollapseRow(int row) {
    m_tree.CollapseRow(row);
    AfterChange(0);
    setFocus();
}

void CTreeBox::OnCommand(int id) {
    // The owner gets each command first. A command it takes is not handled here.
    if (ListOwner* owner = Owner(); owner && owner->TakeListCommand(this, id)) return;
    switch (id) {
    case kCmdExpandAll: OnExpandAll(); return;
    case kCmdInsertRow: OnInsert(); return;
    case kCmdEditCell: OnEditNode(); return;
    default: CListCtrlEx::OnCommand(id); return;
    }
}

void CTreeBox::OnExpandAll() {
    m_tree.ExpandAll();
    AfterChange(0);
    setFocus();
}

// Cut repaints without AfterChange because rows are only marked, not removed.
void CTreeBox::OnCut() {
    m_tree.Cut();
    viewport()->update();
}

void CTreeBox::OnCopy() { m_tree.Copy(); }

void CTreeBox::OnPaste() {
    m_tree.Paste();
    AfterChange(0);
}

void CTreeBox::OnDelete() {
    m_tree.Delete();
    AfterChange(0);
}

void CTreeBox::OnInsert() {
    std::string name;
    bool folder = true, child = true;
    const int target = m_rows.FocusedSelectedRow();
    const int node = m_tree.NodeOf(target);
    // Only a focused, selected row whose node is of kind 1 can receive new nodes.
    if (target < 0 || node < 0 || node >= m_tree.NodeCount() || m_tree.nodes()[static_cast<std::size_t>(node)].kind != 1) {
        m_tree.Insert({}, false, false, {});  // message 33
        return;
    }
    g_bFillingList = 1;
    const auto entered = listDialogs().EnterName(this, {}, &folder, &child);
    g_bFillingList = 0;
    if (!entered || entered->empty()) return;
    // The retry callback reopens the name dialog with the rejected text. folder and child are
    // captured by reference, so the user's choices carry over between tries; cancelling returns
    // false.
    m_tree.Insert(*entered, folder, child, [this, &folder, &child](std::string& again) {
        g_bFillingList = 1;
        const auto next = listDialogs().EnterName(this, again, &folder, &child);
        g_bFillingList = 0;
        if (!next) return false;
        again = *next;
        return true;
    });
    AfterChange(1);
}

void CTreeBox::OnEditNode() {
    const int row = m_rows.FocusedSelectedRow();
    // Row 0 is never renamed. A rename also needs the right-click x inside the focused text
    // rectangle, which Ctrl+Backspace fakes by moving that point to the rectangle's left edge.
    if (row <= 0) return;
    if (m_ptRightClick.x() < m_rcFocusText.left() || m_ptRightClick.x() > m_rcFocusText.right()) return;
    const int node = m_tree.NodeOf(row);
    // With m_bRenameFoldersOnly set, only nodes of kind 1 can be renamed.
    if (m_tree.m_bRenameFoldersOnly && m_tree.nodes()[static_cast<std::size_t>(node)].kind != 1) return;
    g_bFillingList = 1;
    const auto text = listDialogs().EnterName(this, m_tree.nodes()[static_cast<std::size_t>(node)].text, nullptr, nullptr);
    g_bFillingList = 0;
    if (text) m_tree.Rename(*text);
    viewport()->update();
}

void CTreeBox::GoToParentOrCollapse() {
    m_tree.GoToParentOrCollapse();
    AfterChange(-1);
}

void CTreeBox::GoToParent() {
    m_tree.GoToParent();
    AfterChange(-1);
}

std::string CTreeBox::ExportText(bool allRows) const {
    // The text column's caption heads the export. It is empty when that column does not exist.
    return m_tree.ExportBody(m_pHeader->m_aColumns.size() > kTreeText ? m_pHeader->m_aColumns[kTreeText].caption : std::string(),
                             allRows);
}

void CTreeBox::FindNext() {
    FindOptions& o = findOptions();
    m_strTyped = o.phrase;
    const int saved = o.chosenColumn;
    // The user's chosen column is replaced by kTreeText + 1 only for this search and restored
    // right after it.
    o.chosenColumn = kTreeText + 1;
    ListFindContext cx;
    cx.rows = &m_rows;
    cx.columns = &Columns();
    cx.topRow = TopRow();
    cx.notFoundMessage = 8;
    if (o.include == 1) {
        // With include 1, rows whose node is of kind 0, or whose node is out of range, are
        // skipped.
        cx.rowSearched = [this](int row) {
            const int node = m_tree.NodeOf(row);
            return node >= 0 && node < m_tree.NodeCount() && m_tree.nodes()[static_cast<std::size_t>(node)].kind != 0;
        };
    }
    const ListFindResult r = FindNextInList(cx, o, m_highlight);
    o.chosenColumn = saved;
    if (r.row >= 0) {
        // The hit is shown in column 0, the column DrawItem checks before marking text.
        m_highlight.column = 0;
        ShowFindHit(m_rows, m_highlight);
        EnsureVisible(r.row);
    }
    viewport()->update();
}

void CTreeBox::FindAll() {
    // Each find-all line is built from the node's level and text, in the same form as the tree
    // export.
    const auto nodeLine = [this](int row) { return TreeExportLine(m_tree.LevelOf(row), m_rows.Text(row, kTreeText)); };
    FindAllSteps steps;
    steps.findNext = [this] {
        FindNext();
        return m_highlight.row;
    };
    steps.start = [nodeLine](int first, bool html) -> std::optional<std::string> { return ExportBlock(nodeLine(first), html); };
    steps.stopRequested = [] { return vlm::longop::peekAndCheckStop(); };
    steps.hitLine = nodeLine;
    RunFindAll(findOptions(), steps);
}

// ---- drawing ------------------------------------------------------------

// The tree is laid out from its root edge at the right, in viewport
// coordinates of a right-to-left list; the English interface shows that
// picture mirrored about the text column, with the root edge at the left.
std::pair<int, int> CTreeBox::TextColumnSpan() const {
    // Without a text column, the whole viewport width is used.
    const std::vector<Acol>& cols = m_pHeader->m_aColumns;
    if (cols.size() <= kTreeText) return {0, viewport()->width()};
    return ColumnSpan(cols[kTreeText]);
}

// The root edge is the last pixel of the text column.
int CTreeBox::RightEdge() const { return TextColumnSpan().second - 1; }

int CTreeBox::MirrorAxis() const {
    const auto [left, right] = TextColumnSpan();
    // A tree x maps to axis minus x, which swaps the column's first and last pixels. For example,
    // a span from 100 to 300 gives axis 399, so x 100 shows at 299.
    return left + right - 1;
}

int CTreeBox::TreeX(int viewX) const { return Mirrored() ? MirrorAxis() - viewX : viewX; }

QRect CTreeBox::ViewRect(const QRect& treeRect) const {
    if (!Mirrored()) return treeRect;
    // The mirrored rectangle keeps its width, and its left edge becomes the axis minus its right
    // edge.
    return QRect(MirrorAxis() - treeRect.right(), treeRect.top(), treeRect.width(), treeRect.height());
}

void CTreeBox::DrawItem(QPainter& p, int row, const QRect& rowRect) {
    const ListRow& item = m_rows.At(row);
    const bool hasFocus = this->hasFocus();
    // A row is highlighted when it is selected and the list has the focus or always shows its
    // selection, or when it is the drop target.
    const bool highlighted = (item.selected && (hasFocus || m_bShowSelAlways)) || item.dropHilited;
    const TextStyleLook normal = listTextStyle(13, this);
    p.setFont(normal.font);
    if (!highlighted) p.fillRect(rowRect, normal.background);
    const bool highlightCell = m_highlight.flag && m_highlight.row == row && m_highlight.column == 0;
    // Node texts are stored names: their digits never follow the interface.
    m_cellDrawer.m_ScriptControl = vlm::controls::host().scriptControl(true);
    m_cellDrawer.m_nSelStart = highlightCell ? m_highlight.start : 0;
    m_cellDrawer.m_nSelEnd = highlightCell ? m_highlight.end : 0;

    const int level = m_tree.LevelOf(row);
    const int node = m_tree.NodeOf(row);
    const std::string sign = m_tree.SignOf(row);
    const std::string& text = m_rows.Text(row, kTreeText);
    // The background is already filled, so an empty row or one without a valid node shows as
    // blank.
    if (text.empty() || node < 0 || node >= m_tree.NodeCount()) return;
    const auto& nodes = m_tree.nodes();
    const int r = RightEdge();
    // m is the row's vertical middle and h is half the row height. For example, a row height of 17
    // gives h 9 and m 9 below the row's top.
    const int m = rowRect.top() + (m_nRowHeight + 1) / 2;
    const int h = (m_nRowHeight + 1) / 2;
    // Each level sits 15 pixels further from the root edge, so the level-1 connector is at r - 16.
    const auto xOf = [r](int l) { return r - 15 * l - 1; };
    // Lines and images are drawn in the tree's own coordinates, mirrored on
    // screen under the English interface; texts are placed, never mirrored.
    p.save();
    if (Mirrored()) {
        p.translate(MirrorAxis(), 0);
        p.scale(-1, 1);
    }
    p.setPen(normal.text);

    // True when a later node at level l comes before any shallower node. That means the branch at
    // that depth goes on below this row, so its vertical line must continue.
    const auto followsBeforeShallower = [&](int l) {
        for (int i = node + 1; i < m_tree.NodeCount(); ++i) {
            const int li = nodes[static_cast<std::size_t>(i)].level;
            if (li < l) return false;
            if (li == l) return true;
        }
        return false;
    };
    // Rows below the top level get the upper half of their connector. The lower half is drawn only
    // when a sibling follows, and ancestors' lines pass through the whole row.
    if (level > 1) dottedVertical(p, xOf(level), m - h, m);
    if (followsBeforeShallower(level)) dottedVertical(p, xOf(level), m, m + h);
    for (int l = 1; l < level; ++l)
        if (followsBeforeShallower(l)) dottedVertical(p, xOf(l), m - h, m + h - 1);

    const int x = r - 15 * level;
    const bool collected = m_tree.m_nCutMode && m_tree.NodeCollected(node);
    const int kind = nodes[static_cast<std::size_t>(node)].kind;
    const vlm::ImageLists& images = vlm::sharedImageLists();
    // A node with children shows a folder image matching its sign, a plus or minus box, and a
    // short connector to that box.
    if (m_tree.HasChildren(node)) {
        images.sixteen.draw(p, nodeImageOf(true, sign == "-", collected), QPoint(x - 25, m - 8));
        images.nine.draw(p, sign == "-" ? kMinusBox : kPlusBox, QPoint(x - 5, m - 5));
        dottedHorizontal(p, x - 10, x - 5, m);
    } else {
        // A childless node of a kind other than 0 still shows a closed folder; a node of kind 0
        // shows a card.
        images.sixteen.draw(p, nodeImageOf(kind != 0, false, collected), QPoint(x - 25, m - 8));
        dottedHorizontal(p, x - 10, x - 1, m);
    }
    p.restore();

    const TextStyleLook look = listTextStyle(highlighted ? 14 : 13, this);
    const QFont font = cellFont(this, kTreeText, look.font, toWide(text));
    p.setFont(font);
    const int w = QFontMetrics(font).horizontalAdvance(toWide(text)) + 5;
    // The text ends 28 pixels beyond the level indent, past the image, and is 5 pixels wider than
    // its advance.
    const QRect treeTextRect(r - (15 * level + 28) - w, rowRect.top(), w, m_nRowHeight);
    const QRect textRect = ViewRect(treeTextRect);
    p.fillRect(textRect, look.background);
    p.setPen(look.text);
    if (Mirrored()) m_cellDrawer.DrawText(&p, textRect.adjusted(2, 0, 0, 0), text, CSimpLine::AlignLeft, false);
    else m_cellDrawer.DrawText(&p, textRect.adjusted(0, 0, -2, 0), text, CSimpLine::AlignRight, false);
    if (item.focused && hasFocus) {
        p.save();
        p.setPen(QPen(look.text, 1, Qt::DotLine));
        p.drawRect(textRect.adjusted(0, 0, -1, -1));
        p.restore();
        // The focus rectangle is remembered for the rename hit test and as the size of the drag
        // outline.
        m_rcFocusText = textRect;
    }
    if (m_pHeader->m_aColumns.size() > kTreeText) {
        // The text column grows away from the root edge so the deepest texts
        // stay readable; the list then shows its root edge.
        Acol& col = m_pHeader->m_aColumns[kTreeText];
        const int columnLeft = TextColumnSpan().first;
        // Text that starts left of the column widens the column. The scroll and header refresh is
        // queued so it runs after this paint.
        if (treeTextRect.left() < columnLeft) {
            col.width += columnLeft - treeTextRect.left();
            recomputeEdges(m_pHeader->m_aColumns, m_nFirstColumn);
            QMetaObject::invokeMethod(this, [this] {
                CheckHorzScroll();
                m_pHeader->update();
                viewport()->update();
            }, Qt::QueuedConnection);
        }
    }
}

// ---- keys and mouse -----------------------------------------------------

bool CTreeBox::HandleListKey(QKeyEvent* e) {
    const auto flag = [this](int k) { return m_aMenuFlags[static_cast<std::size_t>(k)] != 0; };
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    const int f = m_rows.FocusedRow();
    switch (e->key()) {
    case Qt::Key_Backspace:
        if (ctrl) {
            // Ctrl+Backspace renames only when menu flag 15 is set, and plain Backspace moves to
            // the parent. The key is consumed in both cases.
            if (flag(15)) {
                m_ptRightClick = QPoint(m_rcFocusText.left(), m_ptRightClick.y());
                OnEditNode();
            }
        } else {
            GoToParent();
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool left = e->key() == Qt::Key_Left;
        // The arrow pointing away from the root edge opens a node.
        if (!ctrl) {
            // Without mirroring the tree grows leftward from the root edge, so Left opens a node;
            // under mirroring Right opens it.
            if (left != Mirrored()) ExpandRow(f);
            else GoToParentOrCollapse();
        } else if (m_bHorzScrollBar) {
            horizontalScrollBar()->triggerAction(left ? QAbstractSlider::SliderSingleStepSub
                                                      : QAbstractSlider::SliderSingleStepAdd);
        }
        return true;
    }
    case Qt::Key_Plus:
        // Plus and Minus act only from the keypad; other keys of that name go to the base list.
        if (!keypad) break;
        ExpandRow(f);
        return true;
    case Qt::Key_Minus:
        if (!keypad) break;
        if (m_tree.SignOf(f) == "-") CollapseRow(f);
        return true;
    case Qt::Key_E:
        if (!ctrl) break;
        if (flag(1)) OnCommand(listMenuCommand(1));
        return true;
    case Qt::Key_F4: {
        const FindOptions& o = findOptions();
        // F4 needs a prepared find text, a phrase and menu flag 3. Shift searches for the last
        // match, and a change of direction prepares the text again.
        if (o.preparedWide.isEmpty() || o.phrase.empty() || !flag(3)) return true;
        const int command = shift ? kFindLast : kFindFirst;
        if (findOptions().command != command) {
            findOptions().command = command;
            PrepareFindText(findOptions());
        }
        // The search starts from the focused row.
        m_highlight.row = f;
        FindNext();
        return true;
    }
    default: break;
    }
    return CListCtrlEx::HandleListKey(e);
}

void CTreeBox::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    // Any press clears the find highlight.
    m_highlight.Clear(m_nColumnCount);
    m_ptPress = pos;
    if (e->button() == Qt::RightButton) {
        // A right press during a drag gives the selection and focus back to the dragged row and
        // ends the drag.
        if (m_nDragSource >= 0) {
            SelectFocusShow(m_nDragSource);
            m_nDragSource = -1;
        }
        m_ptRightClick = pos;
        if (TakeRightClickRow(pos)) ShowContextMenu(pos);
        return;
    }
    const int row = RowAt(pos.y());
    if (e->button() == Qt::LeftButton && row >= 0) {
        // The expand-box hit zone is 12 pixels wide, in tree coordinates. For example, with
        // RightEdge 299 at level 2, g is 265 and x from 265 to 276 toggles the node.
        const int g = RightEdge() - (15 * m_tree.LevelOf(row) + 4);
        const std::string sign = m_tree.SignOf(row);
        const int x = TreeX(pos.x());
        if (x >= g && x <= g + 11 && (sign == "+" || sign == "-")) {
            if (sign == "+") ExpandRow(row);
            else CollapseRow(row);
            return;
        }
    }
    CListCtrlEx::mousePressEvent(e);
}

void CTreeBox::StartDrag() {
    const int source = m_rows.FocusedSelectedRow();
    // Row 0 cannot be dragged, and menu flag 11 must allow dragging.
    if (source <= 0 || !m_aMenuFlags[11]) return;
    m_nDragSource = source;
    const int node = m_tree.NodeOf(source);
    const bool card = node >= 0 && node < m_tree.NodeCount() && m_tree.nodes()[static_cast<std::size_t>(node)].kind == 0;
    m_nDragImage = card ? kCollectedCard : m_tree.SignOf(source) == "-" ? kCollectedOpen : kCollectedClosed;
    // Cut mode is set before the selection is collected, so the collected nodes draw in their
    // collected form.
    m_tree.m_nCutMode = 1;
    m_tree.CollectSelection();
}

void CTreeBox::paintEvent(QPaintEvent* event) {
    CListCtrlEx::paintEvent(event);
    // The drag outline is painted over the list only while a drag has a valid source row and a
    // placed rectangle.
    if (m_nDragSource < 0 || m_rcDrag.isEmpty() || !m_rows.Valid(m_nDragSource)) return;
    // The dragged text in the shadow colour, its image on the side the tree's
    // node images stand (mirrored with them under the English interface).
    QPainter p(viewport());
    const TextStyleLook look = listTextStyle(13, this);
    p.setFont(look.font);
    p.setPen(palette().color(QPalette::Dark));
    const std::string& text = m_rows.Text(m_nDragSource, kTreeText);
    m_cellDrawer.m_nSelStart = m_cellDrawer.m_nSelEnd = 0;
    if (Mirrored()) m_cellDrawer.DrawText(&p, m_rcDrag.adjusted(2, 0, 0, 0), text, CSimpLine::AlignLeft, false);
    else m_cellDrawer.DrawText(&p, m_rcDrag.adjusted(0, 0, -2, 0), text, CSimpLine::AlignRight, false);
    const QImage image = vlm::sharedImageLists().sixteen.image(m_nDragImage);
    // Centres the 16-pixel image on the outline's middle.
    const int y = (m_rcDrag.top() + m_rcDrag.bottom()) / 2 - 8;
    if (Mirrored()) p.drawImage(QPoint(m_rcDrag.left() - 17, y), image.mirrored(true, false));
    else p.drawImage(QPoint(m_rcDrag.right() + 2, y), image);
}

void CTreeBox::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) {
        CListCtrlEx::mouseMoveEvent(e);
        return;
    }
    const QPoint pos = e->position().toPoint();
    if (m_nDragSource < 0) {
        // The press must move at least 4 pixels (Manhattan length) before a drag starts.
        if ((pos - m_ptPress).manhattanLength() < 4) return;
        StartDrag();
        if (m_nDragSource < 0) return;
        // Keeps the grab point's offset from the focused text, so the outline moves with the
        // pointer without jumping.
        m_ptDragOffset = m_rcFocusText.topLeft() - pos;
    }
    if (!m_rcFocusText.isEmpty()) m_rcDrag = QRect(pos + m_ptDragOffset, m_rcFocusText.size());
    viewport()->update();
    // Scrolls one step while the pointer is above or below the viewport.
    if (pos.y() > viewport()->height()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (pos.y() < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // Several nodes on the move show the program's drag cursor.
    if (!viewport()->rect().contains(pos)) setCursor(Qt::ForbiddenCursor);
    else if (m_tree.m_collectedRows.size() > 1) setCursor(vlm::loadCursor(vlm::kDragCursor));
    else setCursor(Qt::ArrowCursor);
    const int row = RowAt(pos.y());
    // The row under the pointer becomes the only selection, marking where the drop will land.
    if (row >= 0 && !m_rows.At(row).selected) {
        m_rows.SelectOnly(row);
        viewport()->update();
    }
    m_nHoverRow = row;
    m_hoverTimer.start();
}

void CTreeBox::DropOnRow(int row) {
    if (m_rows.Valid(row)) {
        m_rows.SelectOnly(row);
        m_rows.SetFocus(row);
        g_bFillingList = 1;
        // Yes pastes the collected nodes onto the focused row. Any other answer, or a drop outside
        // the rows, leaves cut mode and keeps the tree as it was.
        const int answer = askMessage(vlm::message::kMoveItemsHere);
        g_bFillingList = 0;
        if (answer == vlm::kYes) OnPaste();
        else {
            m_tree.m_nCutMode = 0;
            viewport()->update();
        }
    } else {
        m_tree.m_nCutMode = 0;
        viewport()->update();
    }
    m_nDragSource = -1;
    m_rcDrag = {};
    viewport()->update();
}

void CTreeBox::mouseReleaseEvent(QMouseEvent* e) {
    m_hoverTimer.stop();
    unsetCursor();
    // The drop is handled before the base list sees the release.
    if (e->button() == Qt::LeftButton && m_nDragSource >= 0) DropOnRow(RowAt(e->position().toPoint().y()));
    CListCtrlEx::mouseReleaseEvent(e);
}

void CTreeBox::mouseDoubleClickEvent(QMouseEvent* e) {
    const int row = RowAt(e->position().toPoint().y());
    if (e->button() != Qt::LeftButton || row < 0) return;
    const std::string sign = m_tree.SignOf(row);
    // A double-click toggles a node with children. On a childless node it sends the open command
    // to the parent, if one is set.
    if (sign == "+") ExpandRow(row);
    else if (sign == "-") CollapseRow(row);
    else if (m_nOpenCommand) SendToParent(m_nOpenCommand);
}
