#pragma once
// A tree shown in a report list: the rows are the visible nodes in
// pre-order, drawn with indentation, dotted lines, node images and expand
// boxes; nodes move by cut and paste or by drag and drop.
#include "controls/core/tree_data.h"
#include "controls/ui/list_ctrl_ex.h"

#include <QTimer>

class CTreeBox : public CListCtrlEx {
    Q_OBJECT
public:
    explicit CTreeBox(QWidget* parent = nullptr);

    // Sets up the four columns (level, node, sign hidden; text shown) with the
    // caption of the text column, and the header without sorting.
    void SetupTreeColumns(const std::string& caption, int width);

    bool LoadTree(const std::string& path, bool openForWriting, bool showRoot);
    bool SaveTree(const std::string& path) { return m_tree.SaveTree(path); }
    int LoadState(const std::string& path);
    bool SaveState(const std::string& path) { return m_tree.SaveState(path); }
    void ShowRoot();
    void InsertRow(int node, int row) { m_tree.InsertRow(node, row); }
    void InsertNode(const _Memhold& node, int index);
    int ExpandRow(int row);
    void CollapseRow(int row);

    void OnCommand(int id) override;
    void OnExpandAll();
    void OnCut() override;
    void OnCopy() override;
    void OnPaste() override;
    void OnDelete() override;
    void OnInsert();
    void OnEditNode();
    void FindNext() override;
    void FindAll() override;
    std::string ExportText(bool allRows) const override;
    void GoToParentOrCollapse();
    void GoToParent();

    // A drop of the dragged nodes on a row: message 41, then the paste.
    void DropOnRow(int row);
    void StartDrag();

    vlm::controls::TreeData& Tree() { return m_tree; }
    int m_nDragSource = -1;
    QRect m_rcFocusText;
    // While a drag runs: where the dragged text is drawn (the focus text's
    // rectangle moved with the pointer) and the image beside it.
    QRect m_rcDrag;
    int m_nDragImage = -1;

protected:
    void DrawItem(QPainter& painter, int row, const QRect& rowRect) override;
    void paintEvent(QPaintEvent* event) override;
    bool HandleListKey(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    std::pair<int, int> TextColumnSpan() const;
    int RightEdge() const;
    int MirrorAxis() const;
    // The tree-layout x of a viewport x, and the screen rectangle of a tree-layout one.
    int TreeX(int viewX) const;
    QRect ViewRect(const QRect& treeRect) const;
    void AfterChange(int fit);

    vlm::controls::TreeData m_tree;
    QPoint m_ptPress;
    QPoint m_ptDragOffset;  // of the focus text's top-left from the pointer
    QTimer m_hoverTimer;
    int m_nHoverRow = -1;
};
