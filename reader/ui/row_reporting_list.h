#pragma once
// The report list of a book window's pane: it tells the pane when the user
// moved the focused row, by key or by click (a click on the focused row
// does not tell it again), and offers Tab to the pane first, since Tab
// moves between the window's panes.
#include "controls/ui/list_ctrl_ex.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>
#include <utility>

class RowReportingList : public CListCtrlEx {
public:
    // tab(forwards) is true when the pane took the key.
    RowReportingList(QWidget* parent, std::function<void(int row)> rowMoved, std::function<bool(bool forwards)> tab)
        : CListCtrlEx(parent), m_rowMoved(std::move(rowMoved)), m_tab(std::move(tab)) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
            m_tab(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier)))
            return;
        Report([&] { CListCtrlEx::keyPressEvent(e); });
    }
    bool focusNextPrevChild(bool) override { return false; }
    void mousePressEvent(QMouseEvent* e) override { Report([&] { CListCtrlEx::mousePressEvent(e); }); }

private:
    template <typename F>
    void Report(F handle) {
        const int before = m_rows.FocusedSelectedRow();
        handle();
        const int after = m_rows.FocusedSelectedRow();
        if (after >= 0 && after != before) m_rowMoved(after);
    }
    std::function<void(int row)> m_rowMoved;
    std::function<bool(bool forwards)> m_tab;
};
