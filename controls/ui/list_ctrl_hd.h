#pragma once
// The column header painted above a report list, in the list's parent: it
// owns the column descriptions, paints the captions, resizes a column by its
// strip-left border (its right edge on screen in English), makes a clicked column current (which sorts the list) and
// offers the check menu and the sort-column menu.
#include "controls/core/list_columns.h"

#include <QRect>
#include <QWidget>

#include <vector>

class CListCtrlEx;

class CListCtrlHd : public QWidget {
    Q_OBJECT
public:
    explicit CListCtrlHd(QWidget* parent = nullptr);

    void SetCurrentColumn(int column);
    void ChangeCurrentColumn(int column);
    int GetCurrentColumn() const { return m_nCurrentColumn; }
    // Commands of its menus (kCmdFirstColumn to kCmdInvertChecks).
    void OnCommand(int id);

    std::vector<Acol> m_aColumns;
    int m_nDragX = 0;
    int m_nFirstColumn = 0;
    int m_nColumnCount = 0;
    int m_nHotBorder = -1;
    int m_nCurrentColumn = 0;
    int m_nSortColumn = 0;
    bool m_bSortEnable = true;
    CListCtrlEx* m_pList = nullptr;
    int m_nDraggedColumn = -1;
    int m_nMenuColumn = 0;
    int m_nPressedColumn = -1;
    int m_nCheckMenuColumn = -1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int ViewportShift() const;
    // The column-strip x under a header x.
    int StripXAt(int headerX) const;
    void NotifyCurrentColumn(int column);
    void ShowMenuAt(const QPoint& at, int column);
    bool m_bCapture = false;
};
