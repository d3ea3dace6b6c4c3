#pragma once
// The report list of the whole program: rows drawn by the program through
// the one-line drawer in the interface's reading order, a painted header above it in the parent,
// column kinds and checks, sorting, type-ahead, find, export, clipboard,
// row insertion, editing and deletion with the owner's notifications.
#include "controls/core/find_options.h"
#include "controls/core/list_columns.h"
#include "controls/core/list_menu.h"
#include "controls/core/list_rows.h"
#include "controls/core/list_search.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/list_owner.h"
#include "text/ui/simp_line.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>


class CListCtrlEx : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CListCtrlEx(QWidget* parent = nullptr);
    ~CListCtrlEx() override;

    // Setup by the owner: column count (and first column), InitColumns, the
    // columns' fields, then SetupList; rows after that.
    int InitColumns();
    Acol& Column(int c);
    std::vector<Acol>& Columns();
    void SetupList(int headerId, int addCaptionHeight);
    void FitColumns(int keepSelectionVisible);
    void CheckHorzScroll();
    // Scrolls sideways to the reading start of the columns.
    void ScrollToStart();
    // The horizontal-scroll-bar flag recomputed without moving the view.
    void UpdateHorzScrollFlag();

    // Rows.
    vlm::controls::ListRows& Rows() { return m_rows; }
    const vlm::controls::ListRows& Rows() const { return m_rows; }
    int InsertItem(int row, const std::string& text);
    // Adds rows at the end with their cells moved in (cut or padded to the
    // column count), the scroll bars set once: a list of thousands of books
    // fills without a scroll-bar update per row.
    void AppendItems(std::vector<std::vector<std::string>> rows);
    void SetItemText(int row, int column, const std::string& text);
    const std::string& GetItemText(int row, int column) const { return m_rows.Text(row, column); }
    int GetItemCount() const { return m_rows.Count(); }
    void DeleteAllItems();
    // Rows whose texts source gives when they are first shown or read; the
    // rows keep their order (no sorting).
    void SetItemCountEx(int count, vlm::controls::ListRows::CellSource source);
    void EnsureVisible(int row);
    int TopRow() const;
    int RowAt(int y) const;
    int RowHeight() const { return m_nRowHeight; }

    // The columns keep their edges counted from column 0's side, where the
    // right-to-left interfaces show them from the left. The English interface
    // shows the strip mirrored, so the owners' reading-first last column
    // (No., the tree text) stands at the left and the list starts there. The
    // horizontal scroll value is always the shown part's offset from the
    // strip's left end on screen.
    bool Mirrored() const { return m_bMirrored; }
    int StripWidth() const;
    // Viewport x of a strip x, and the strip x under a viewport pixel.
    int ViewX(int stripX) const;
    int StripX(int viewX) const;
    // The viewport span [first, second) a column covers.
    std::pair<int, int> ColumnSpan(const Acol& column) const;
    int ColumnAtView(int viewX) const;

    // The header's check menu of a column and its sort by a column.
    void CheckAll(int column);
    void UncheckAll(int column);
    void InvertChecks(int column);
    void SortByColumn(int column);

    // A WM_COMMAND reaching the list (menu, keys, find dialog).
    virtual void OnCommand(int id);
    void OnOpen();
    void OnSelectAll();
    virtual void OnFind();
    virtual void OnSaveAs();
    virtual void OnPrint();
    virtual void OnCut();
    virtual void OnCopy();
    virtual void OnPaste();
    void OnInsertRow();
    void AddSelectedRow(int row);
    virtual void OnDelete();
    virtual void OnEditCell();
    virtual void FindNext();
    virtual void FindAll();
    // The saved text of the list (caption line and the rows) and its export.
    virtual std::string ExportText(bool allRows) const;
    std::optional<std::string> ChooseExportPath();
    bool SaveAsFile(const std::string& path, bool html, bool allRows);

    // Type-ahead of one typed character at a clock in milliseconds.
    void TypeChar(unsigned char c, long long clockMs);
    void TypeAhead();

    // The context menu built from the menu strings and flags.
    std::vector<vlm::controls::ListMenuItem> ContextMenuItems() const;
    void ShowContextMenu(const QPoint& at);
    // Before a right-click's menu: a row outside the selection becomes the
    // selection, a row inside it the focused row with the selection kept, so
    // the menu acts on the rows pointed at; the owner hears of the move
    // first. False when the list went meanwhile.
    bool TakeRightClickRow(const QPoint& pos);

    void setOwner(vlm::controls::ListOwner* owner) { m_pOwner = owner; }
    vlm::controls::ListOwner* Owner() const;
    void SendToParent(int commandId);
    CListCtrlHd* Header() const { return m_pHeader; }
    int ControlId() const { return m_nControlId; }

    // Members the owners set.
    int m_nFirstColumn = 0;
    int m_nColumnCount = 0;
    int m_nTextColumnCount = 0;
    int m_nOpenCommand = 0;
    int m_nSecondParentCommand = 0;
    int m_nExportAllRows = 1;
    std::array<int, vlm::controls::kMenuFlagCount> m_aMenuFlags{};
    bool m_bHorzScrollBar = false;
    // 0: FitColumns keeps the owner's widths and the list scrolls sideways.
    bool m_bFitColumnsToWidth = true;
    int m_nMaxItemText = 1024;
    bool m_bExportDone = false;
    bool m_bConfirmDelete = true;
    bool m_bClickTogglesChecks = true;
    // LVS_SHOWSELALWAYS: selected rows stay highlighted while the list has
    // no focus (a contents list shows where the text is).
    bool m_bShowSelAlways = true;
    int m_nDeleteMessage = 42;
    int m_nLastDeletedRow = -1;
    int m_nHelpId = 0;
    std::string m_strTyped;
    const std::string& TooltipText() const { return m_strTooltip; }
    // The full text of a cell wider than its column, shown while the pointer
    // rests on it; removed by any key.
    void TrackTooltip(const QPoint& pos);
    void HideTooltip();
    // The timed scroll of a shortened cell in the focused row: the pointer in
    // the 15-pixel zone at a hidden end moves the text one character a tick.
    void UpdateScrollZones(const QPoint& pos);
    void ScrollStep();
    int m_nScrollOffset = 0;
    int m_nScrollRow = -1;
    int m_nScrollColumn = -1;
    bool m_bScrollLeft = false;
    bool m_bScrollRight = false;
    const std::vector<OneRow>& RowScrollFlags() const { return m_aRowScroll; }
    vlm::controls::ListHighlight m_highlight;
    QPoint m_ptRightClick;
    QPoint m_ptClick;
    // When set, Tab and Shift+Tab go to it first (forwards: Tab) and never move
    // the focus by themselves; true when it took the key. A book window's panes
    // pass Tab between each other.
    std::function<bool(bool forwards)> m_tabToOwner;
    // For an owner that moved the focused row and acted on it itself (a pane
    // following the caret): the row counts as reported, so a later click on
    // the row reported before it is a move again.
    void TakeRowAsReported();

signals:
    // The focused row differs from the one last reported: moved by a key or a
    // click (reported once the list has handled it), or by the program since
    // the list was last touched (reported at its next key, click or focus).
    // After the rows were cleared or made anew any focused row is new. Owners
    // compare with the row they show, so a row reported again costs nothing.
    void rowChanged(int row);
    // The Delete command took these rows out, ascending by their index before
    // the deletion: none when stopped at once, and a stop may leave some
    // selected rows in. Sent at the end of every deletion, after the owner
    // heard kCmdAfterDelete.
    void rowsRemoved(const std::vector<vlm::controls::RemovedRow>& removed);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    virtual void DrawItem(QPainter& painter, int row, const QRect& rowRect);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Handles the keys of the list's table; false passes the key on.
    virtual bool HandleListKey(QKeyEvent* event);
    void NavigateKey(QKeyEvent* event);
    void UpdateScrollBars();
    void FollowHorizontalScroll();
    int HorizontalOffset() const;
    int ClientWidth() const;
    void SelectFocusShow(int row);

    vlm::controls::ListRows m_rows;
    QPointer<CListCtrlHd> m_pHeader;
    vlm::controls::ListOwner* m_pOwner = nullptr;
    CSimpLine m_cellDrawer;
    CSimpLine m_measureDrawer;
    std::vector<OneRow> m_aRowScroll;
    std::vector<Acol> m_pendingColumns;  // before the header exists
    int m_nRowHeight = 20;
    int m_nControlId = 0;
    int m_nAnchorRow = -1;
    std::string m_strTooltip;
    QTimer m_scrollTimer;
    int m_nTooltipRow = -1;
    int m_nTooltipColumn = -1;
    long long m_nLastKeyClock = -100000;
    bool m_bTypeRestart = true;
    bool m_bMirrored = false;

private:
    void ReportRowChange();
    int m_nReportedRow = -1;
    unsigned m_nReportedGeneration = 0;
};

