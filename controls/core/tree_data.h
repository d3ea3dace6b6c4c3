#pragma once
// The engine of the tree drawn in a report list: the node array in pre-order,
// the rows that show its visible nodes (columns: level, node index, expand
// sign, text), the node and state files, and the editing operations. The
// tree window forwards its commands here and repaints after them.
#include "app/core/damaged_user_file_report.h"
#include "app/core/tree_file.h"
#include "app/core/tree_node.h"
#include "controls/core/list_rows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm::controls {

// Columns of a tree row.
enum TreeColumn { kTreeLevel = 0, kTreeNode = 1, kTreeSign = 2, kTreeText = 3, kTreeColumnCount = 4 };

class TreeData {
public:
    // damagedUserFile: told of a state file refused as damaged.
    TreeData(ListRows& rows, DamagedUserFileReport damagedUserFile);

    // Node file and state file. A refused node file leaves the tree empty and
    // blocks every later save, so the damaged file stays as it is on disk; a
    // refused state file leaves the rows as they are.
    bool LoadTree(const std::string& path, bool openForWriting, bool showRoot);
    bool SaveTree(const std::string& path);
    int LoadState(const std::string& path);
    bool SaveState(const std::string& path);
    // The same over bytes (used by the files and by tests); file names them
    // in a refusal.
    std::optional<DamagedFile> LoadTreeBytes(const std::string& bytes, bool showRoot, const std::string& file);
    std::string TreeBytes() const { return WriteTreeNodes(m_nodes, m_nKeyLength); }
    int ApplyState(const TreeState& state);
    // Replaces every node (a tree its owner builds itself); no row is shown.
    void SetNodes(std::vector<_Memhold> nodes);
    // Frees every node and row before the files are read again: a reload
    // replaces the tree, and a refused file of the last load no longer counts.
    void Clear();
    TreeState CurrentState() const;
    bool LoadRefused() const { return m_bLoadRefused; }

    // Rows.
    void ShowRoot();
    void InsertRow(int node, int row);
    bool InsertNode(const _Memhold& node, int index);
    // How the rows show the nodes, kept by node: after a node was inserted,
    // TakeBackNode erases it and shows the rows as they were.
    struct ShownRows {
        std::vector<std::uint64_t> expandedIds;
        std::vector<int> selectedRows;
        int focusedRow = -1;
    };
    ShownRows CurrentRows() const;
    void TakeBackNode(int index, const ShownRows& before);
    int ExpandRow(int row);
    void CollapseRow(int row);
    void ExpandAll();
    void GoToParentOrCollapse();
    void GoToParent();

    // Editing; each answers the message it showed (0 for none).
    void CollectSelection();
    void Cut();
    void Copy();
    int Paste();
    int Delete();
    int Insert(const std::string& name, bool folder, bool child, const std::function<bool(std::string&)>& askAgain);
    bool Rename(const std::string& text);

    // Save-as body: the caption, then level x "*" and the text of every row
    // (or of the selected rows).
    std::string ExportBody(const std::string& caption, bool allRows) const;

    // Row facts.
    int LevelOf(int row) const;
    int NodeOf(int row) const;
    std::string SignOf(int row) const;
    bool HasChildren(int node) const;
    bool NodeCollected(int node) const;

    const std::vector<_Memhold>& nodes() const { return m_nodes; }
    std::vector<_Memhold>& nodes() { return m_nodes; }
    int NodeCount() const { return static_cast<int>(m_nodes.size()); }
    ListRows& rows() { return m_rows; }

    int m_nCutMode = 0;
    int m_nKeyLength = kTreeKeyLength;
    std::vector<int> m_collectedRows;
    std::vector<int> m_collectedNodes;  // ascending
    int m_nDeletePosition = 0;
    int m_nPasteTarget = -1;
    // The subject page's tree renames only folders.
    bool m_bRenameFoldersOnly = false;

private:
    void RebuildRows(const std::vector<std::uint64_t>& expandedIds);
    std::vector<std::uint64_t> ExpandedIds() const;
    int RowOfNodeId(std::uint64_t id) const;
    void InsertNodeAt(int index, const _Memhold& node);
    void EraseNodeAt(int index);
    void DeleteCollectedRows();
    void ShowDamaged(const DamagedFile& damaged);
    bool WriteFile(const std::string& path, const std::string& bytes);

    ListRows& m_rows;
    DamagedUserFileReport m_damagedUserFile;
    std::vector<_Memhold> m_nodes;
    std::vector<std::uint64_t> m_ids;  // identity of each node while the tree lives
    std::vector<std::uint64_t> m_collectedIds;
    // Brings the collected indices up to date after the tree changed since
    // the cut or copy (nodes inserted or removed by the owner meanwhile).
    void RefreshCollected();
    std::uint64_t m_nextId = 1;
    bool m_bLoadRefused = false;
};

}  // namespace vlm::controls
