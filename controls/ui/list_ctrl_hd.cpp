/*
 * The header strip drawn above the list's rows. It paints each column's caption where the list
 * places that column, and it turns presses into a new current column, which sorts the list and
 * tells the owner. It also drags column borders to resize the columns and shows a right-click menu
 * of check actions or sort choices. Mouse x is first turned into strip x through the list, and the
 * state the handlers share (m_aColumns, m_bCapture, m_nPressedColumn, m_nHotBorder,
 * m_nDraggedColumn) lets a press, move and release act as one gesture.
 */
#include "controls/ui/list_ctrl_hd.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_look.h"
#include "text/ui/simp_line.h"

#include <QMenu>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPainter>

using namespace vlm::controls;

// Mouse tracking lets mouseMoveEvent see moves with no button held, which the hot-border cursor
// needs.
CListCtrlHd::CListCtrlHd(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

// With no list attached this does nothing: no sort and no owner notice.
void CListCtrlHd::NotifyCurrentColumn(int column) {
    if (!m_pList) return;
    m_pList->SortByColumn(column);
    if (ListOwner* owner = m_pList->Owner()) owner->OnListColumnChanged(m_pList, column);
}

void CListCtrlHd::SetCurrentColumn(int column) {
    m_nCurrentColumn = column;
    // The current column always changes; the list is sorted and the owner told only while sorting
    // is enabled.
    if (m_bSortEnable) NotifyCurrentColumn(column);
    update();
}

void CListCtrlHd::ChangeCurrentColumn(int column) {
    // Pressing the column that is already current does not sort again.
    if (column != m_nCurrentColumn) SetCurrentColumn(column);
}

void CListCtrlHd::OnCommand(int id) {
    if (!m_pList) return;
    switch (id) {
    // The check commands act on the column ShowMenuAt stored, not on the column under the pointer
    // now.
    case kCmdCheckAll: m_pList->CheckAll(m_nCheckMenuColumn); return;
    case kCmdUncheckAll: m_pList->UncheckAll(m_nCheckMenuColumn); return;
    case kCmdInvertChecks: m_pList->InvertChecks(m_nCheckMenuColumn); return;
    default: break;
    }
    if (id < kCmdFirstColumn || id > kCmdLastColumn) return;
    // Column commands carry the index as an offset: id kCmdFirstColumn + 2 selects column 2.
    m_nMenuColumn = id - kCmdFirstColumn;
    m_nCurrentColumn = m_nMenuColumn;
    // This compares with m_nSortColumn rather than the current column and does not check
    // m_bSortEnable; ShowMenuAt offers these commands only when sorting is enabled.
    if (m_nMenuColumn != m_nSortColumn) NotifyCurrentColumn(m_nMenuColumn);
    update();
}

// The header lies over the list's rows: a header x is the list viewport's x
// moved by where the viewport stands under it (the frame, a vertical bar at
// the left in right-to-left windows).
int CListCtrlHd::ViewportShift() const {
    if (!m_pList) return 0;
    // Example: viewport origin at global x 118 and header origin at 100 give a shift of 18.
    return m_pList->viewport()->mapToGlobal(QPoint()).x() - mapToGlobal(QPoint()).x();
}

int CListCtrlHd::StripXAt(int headerX) const {
    return m_pList ? m_pList->StripX(headerX - ViewportShift()) : headerX;
}

void CListCtrlHd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // There are two caption looks: the first for ordinary columns and the second for the current
    // one.
    const TextStyleLook normal = listTextStyle(19, this);
    const TextStyleLook current = listTextStyle(15, this);
    p.fillRect(rect(), normal.background);
    const int shift = ViewportShift();
    const bool mirrored = m_pList && m_pList->Mirrored();
    CSimpLine drawer(vlm::controls::host().share());
    const QColor shadow = palette().color(QPalette::Dark), light = palette().color(QPalette::Light);
    // Columns before m_nFirstColumn, hidden kinds and zero widths are never painted.
    for (int c = static_cast<int>(m_aColumns.size()) - 1; c >= m_nFirstColumn && c >= 0; --c) {
        const Acol& col = m_aColumns[static_cast<std::size_t>(c)];
        if (!kindIsDrawn(col.kind) || col.width <= 0) continue;
        // Through the list the span includes mirroring and the horizontal scroll; without a list
        // the stored edges are used.
        const auto [left, right] = m_pList ? m_pList->ColumnSpan(col) : std::pair<int, int>{col.left, col.right};
        QRect r(left + shift, col.top, right - left, height());
        const bool isCurrent = c == m_nCurrentColumn;
        const TextStyleLook& look = isCurrent ? current : normal;
        p.fillRect(r, look.background);
        // The current or pressed column looks sunk, with one dark frame and its text 3 pixels
        // lower. The others get a raised two-pixel bevel. Either way the text loses 4 pixels on
        // the left when mirrored and on the right otherwise.
        if (isCurrent || c == m_nPressedColumn) {
            p.setPen(shadow);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(mirrored ? 4 : 0, 3, mirrored ? 0 : -4, 0);
        } else {
            for (int i = 0; i < 2; ++i) {
                const QRect f = r.adjusted(i, i, -1 - i, -1 - i);
                p.setPen(light);
                p.drawLine(f.topLeft(), f.topRight());
                p.drawLine(f.topLeft(), f.bottomLeft());
                p.setPen(shadow);
                p.drawLine(f.bottomLeft(), f.bottomRight());
                p.drawLine(f.topRight(), f.bottomRight());
            }
            r.adjust(mirrored ? 4 : 0, 1, mirrored ? 0 : -4, -1);
        }
        p.setFont(look.font);
        p.setPen(look.text);
        drawer.m_ScriptState.setBidiLevel(col.bidiLevel & vlm::ScriptState::kBidiLevelMask);
        // A caption wider than its column ends in "..." as cells do, in every
        // language, rather than losing its start.
        drawer.DrawText(&p, r, col.caption, col.alignment, true);
    }
    // During a border drag a line marks the new edge, mapped from strip x to header x.
    if (m_nDraggedColumn >= 0) {
        p.setPen(palette().color(QPalette::Text));
        const int x = (m_pList ? m_pList->ViewX(m_nDragX) : m_nDragX) + shift;
        p.drawLine(x, 0, x, m_aColumns[static_cast<std::size_t>(m_nDraggedColumn)].bottom);
    }
}

void CListCtrlHd::mousePressEvent(QMouseEvent* e) {
    const int x = StripXAt(e->position().toPoint().x());
    if (e->button() == Qt::RightButton) {
        // There is no menu while a border drag holds the capture.
        if (!m_bCapture) ShowMenuAt(e->globalPosition().toPoint(), columnAt(m_aColumns, x));
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    // A press away from any border marks the pressed column; a press on a border starts a drag.
    if (m_nHotBorder < 0) {
        m_nPressedColumn = columnAt(m_aColumns, x);
        update();
    } else {
        m_bCapture = true;
        m_nDraggedColumn = m_nHotBorder;
        m_nDragX = x;
    }
}

void CListCtrlHd::mouseMoveEvent(QMouseEvent* e) {
    const int x = StripXAt(e->position().toPoint().x());
    // While a drag goes on, moves only track the new edge and skip the hot-border search.
    if (m_bCapture && (e->buttons() & Qt::LeftButton) && m_nDraggedColumn >= 0) {
        m_nDragX = x;
        update();
        return;
    }
    m_nHotBorder = -1;
    for (std::size_t c = 0; c < m_aColumns.size(); ++c) {
        const Acol& col = m_aColumns[c];
        // A border is hot within 7 strip pixels of a drawn column's left edge; the lowest-index
        // match wins.
        if (kindIsDrawn(col.kind) && col.width > 0 && x >= col.left - 7 && x <= col.left + 7) {
            m_nHotBorder = static_cast<int>(c);
            break;
        }
    }
    setCursor(m_nHotBorder >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void CListCtrlHd::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    m_bCapture = false;
    // Releasing makes the pressed column current.
    if (m_nPressedColumn >= 0) {
        const int pressed = m_nPressedColumn;
        m_nPressedColumn = -1;
        ChangeCurrentColumn(pressed);
    }
    if (m_nDraggedColumn >= 0 && m_pList) {
        const int d = m_nDraggedColumn;
        const int delta = dragColumnBorder(m_aColumns, m_nFirstColumn, d, m_nDragX);
        // The columns keep their edges from the left end; the scroll
        // position carries the shift of the columns below d.
        recomputeEdges(m_aColumns, m_nFirstColumn);
        m_pList->UpdateHorzScrollFlag();
        if (m_pList->m_bHorzScrollBar) {
            QScrollBar* bar = m_pList->horizontalScrollBar();
            // Mirrored, the columns beyond d keep their place on screen by
            // themselves: the strip grew at their end.
            const bool mirrored = m_pList->Mirrored();
            // The scroll value is fixed up after the drag: the first column snaps to the strip's
            // start, the last to its end, and an inner column unmirrored scrolls by the drag's
            // delta.
            if (d == m_nFirstColumn) bar->setValue(mirrored ? bar->maximum() : bar->minimum());
            else if (d == static_cast<int>(m_aColumns.size()) - 1) bar->setValue(mirrored ? bar->minimum() : bar->maximum());
            else if (!mirrored) bar->setValue(bar->value() + delta);
        } else {
            // Without a scroll bar, leftover width goes to the first column: a 500-pixel header
            // over columns summing 460 widens it by 40.
            int sum = 0;
            for (std::size_t c = static_cast<std::size_t>(m_nFirstColumn); c < m_aColumns.size(); ++c)
                sum += m_aColumns[c].width;
            if (width() > sum && m_nFirstColumn < static_cast<int>(m_aColumns.size())) {
                m_aColumns[static_cast<std::size_t>(m_nFirstColumn)].width += width() - sum;
                recomputeEdges(m_aColumns, m_nFirstColumn);
            }
        }
        m_nDraggedColumn = -1;
        m_pList->viewport()->update();
    }
    update();
}

void CListCtrlHd::ShowMenuAt(const QPoint& at, int column) {
    // A press outside every column (-1) opens no menu.
    if (column < 0) return;
    QMenu menu(this);
    if (m_aColumns[static_cast<std::size_t>(column)].kind == kColCheck) {
        m_nCheckMenuColumn = column;
        const int texts[3] = {vlm::ui_string::kCheckAll, vlm::ui_string::kUncheckAll, vlm::ui_string::kInvertChecks};
        for (int i = 0; i < 3; ++i) {
            QAction* a = menu.addAction(toWide(uiString(texts[i])));
            a->setData(kCmdCheckAll + i);
        }
    } else {
        // The sort menu needs sorting enabled, a list, and more than one text column.
        if (!m_bSortEnable || !m_pList || m_pList->m_nTextColumnCount <= 1) return;
        for (int c = static_cast<int>(m_aColumns.size()) - 1; c >= 0; --c) {
            if (!kindIsTextColumn(m_aColumns[static_cast<std::size_t>(c)].kind)) continue;
            QAction* a = menu.addAction(toWide(m_aColumns[static_cast<std::size_t>(c)].caption));
            a->setData(kCmdFirstColumn + c);
            a->setCheckable(true);
            a->setChecked(c == m_nSortColumn);
        }
    }
    // A dismissed menu returns null, so nothing runs.
    if (QAction* chosen = menu.exec(at)) OnCommand(chosen->data().toInt());
}
