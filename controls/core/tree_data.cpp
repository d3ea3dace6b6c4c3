/*
 * Keeps a tree as a flat pre-order array of nodes, each with a level, and shows its visible part
 * as list rows whose columns hold the level, the node index, an expand sign ("+" collapsed with
 * children, "-" expanded, "." leaf) and the text. A parallel array m_ids gives each node a numeric
 * id. Expansions, the target and cut or copy collections are recorded by id, the arrays are
 * changed, RebuildRows redraws from the root, and rows are found again by id. A refused node file
 * sets m_bLoadRefused, which blocks every write until Clear. Editing methods answer the message
 * number they showed, 0 for none.
 */
#include "controls/core/tree_data.h"

#include "app/core/filea.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/list_export.h"
#include "platform/asker.h"
#include "platform/checked_format.h"
#include "platform/file_system.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace vlm::controls {

namespace {

// Parses base 10, so text that is not a number, such as an empty cell, reads as 0; the long is
// narrowed to int.
int toInt(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }

// A question asked while the owners must ignore row changes.
int askFilling(int number, const std::string& text = {}) {
    g_bFillingList = 1;
    const int answer = askMessage(number, text);
    g_bFillingList = 0;
    return answer;
}

// Refuses a length above 0x7FFFFFFF so it fits the 32-bit read count, reads from the beginning
// whatever the position, and fails on any short read.
bool readWhole(CFileA& file, std::string& bytes) {
    const std::uint64_t length = file.GetLength();
    if (length > 0x7FFFFFFF) return false;
    bytes.resize(static_cast<std::size_t>(length));
    file.SeekToBegin();
    return file.Read(bytes.data(), static_cast<std::uint32_t>(length)) == length;
}

}  // namespace

TreeData::TreeData(ListRows& rows, DamagedUserFileReport damagedUserFile)
    : m_rows(rows), m_damagedUserFile(std::move(damagedUserFile)) {
    // Widens the row store to at least the four tree columns; a store that already has more keeps
    // them.
    if (m_rows.ColumnCount() < kTreeColumnCount) m_rows.SetColumnCount(kTreeColumnCount);
}

// ---- facts --------------------------------------------------------------

int TreeData::LevelOf(int row) const { return toInt(m_rows.Text(row, kTreeLevel)); }
// Unlike LevelOf and SignOf, this checks the row, so callers may pass -1 from FocusedSelectedRow
// and get -1 back.
int TreeData::NodeOf(int row) const { return m_rows.Valid(row) ? toInt(m_rows.Text(row, kTreeNode)) : -1; }
std::string TreeData::SignOf(int row) const { return m_rows.Text(row, kTreeSign); }

// In pre-order a node has children exactly when the next node is one level deeper: for levels
// 1,2,2, node 0 has children, and node 2, being last, has none.
bool TreeData::HasChildren(int node) const {
    return node >= 0 && node + 1 < NodeCount() && m_nodes[static_cast<std::size_t>(node + 1)].level ==
                                                      m_nodes[static_cast<std::size_t>(node)].level + 1;
}

// binary_search needs m_collectedNodes ascending. CollectSelection fills it from a std::set,
// RefreshCollected scans indices upward, and Paste's shift by m keeps the order.
bool TreeData::NodeCollected(int node) const {
    return std::binary_search(m_collectedNodes.begin(), m_collectedNodes.end(), node);
}

void TreeData::InsertNodeAt(int index, const _Memhold& node) {
    m_nodes.insert(m_nodes.begin() + index, node);
    // Ids come from a counter starting at 1 and are never reused while the object lives, so 0
    // never names a node and an erased node's id matches nothing.
    m_ids.insert(m_ids.begin() + index, m_nextId++);
}

void TreeData::SetNodes(std::vector<_Memhold> nodes) {
    // Rows and collections refer to old node indices, so they go before the nodes are replaced;
    // every new node gets a fresh id, so ids taken earlier find nothing.
    m_rows.Clear();
    m_collectedIds.clear();
    m_collectedRows.clear();
    m_collectedNodes.clear();
    m_nodes = std::move(nodes);
    m_ids.clear();
    for (std::size_t i = 0; i < m_nodes.size(); ++i) m_ids.push_back(m_nextId++);
}

void TreeData::Clear() {
    SetNodes({});
    // Also drops a pending cut, the paste target and the refusal, so the next load starts free of
    // them.
    m_nCutMode = 0;
    m_nPasteTarget = -1;
    m_bLoadRefused = false;
}

void TreeData::EraseNodeAt(int index) {
    // Node and id leave together to keep m_ids parallel; callers that remove several erase
    // ascending and subtract the count already removed.
    m_nodes.erase(m_nodes.begin() + index);
    m_ids.erase(m_ids.begin() + index);
}

// ---- files --------------------------------------------------------------

void TreeData::ShowDamaged(const DamagedFile& damaged) {
    std::string format = uiString(vlm::ui_string::kFileDamagedNotLoaded);
    // The built-in English text is used when the UI string table gives an empty string.
    if (format.empty()) format = "The file %s is damaged and was not loaded (%s).";
    // formatChecked fills the two %s with the framed path and the reason.
    askMessage(vlm::message::kGivenText,
               vlm::formatChecked(format, {vlm::FramedPath(toCode(QString::fromStdString(damaged.file))), damaged.reason}));
}

std::optional<DamagedFile> TreeData::LoadTreeBytes(const std::string& bytes, bool showRoot, const std::string& file) {
    std::vector<_Memhold> read;
    // On refusal nothing is added and m_bLoadRefused is set, so no later save can overwrite the
    // damaged file.
    auto refused = ReadTreeNodes(bytes, m_nKeyLength, read, file);
    if (refused) {
        m_bLoadRefused = true;
        return refused;
    }
    // A file with no nodes is accepted and changes nothing, not even the rows.
    if (read.empty()) return std::nullopt;
    // Appended nodes keep the pre-order only when they start a new root; a
    // reload of the same tree clears it first (Clear).
    for (const _Memhold& node : read) InsertNodeAt(NodeCount(), node);
    if (showRoot) ShowRoot();
    return std::nullopt;
}

bool TreeData::LoadTree(const std::string& path, bool openForWriting, bool showRoot) {
    CFileA file;
    // Reading for writing opens read-write and shuts out other writers; otherwise only
    // shareDenyRead is passed.
    const unsigned flags = openForWriting ? (CFileA::modeReadWrite | CFileA::shareDenyWrite) : CFileA::shareDenyRead;
    if (!file.Open(path, flags, openForWriting ? 0 : 1, 1)) return false;
    std::string bytes;
    // A file that cannot be read whole is treated as damaged and blocks saves the same way as a
    // refused parse.
    if (!readWhole(file, bytes)) {
        m_bLoadRefused = true;
        ShowDamaged({path, "it could not be read whole"});
        return false;
    }
    file.Close();
    const auto refused = LoadTreeBytes(bytes, showRoot, path);
    if (refused) ShowDamaged(*refused);
    // Answers true only when the file opened, was read whole and was not refused.
    return !refused;
}

bool TreeData::WriteFile(const std::string& path, const std::string& bytes) {
    // This check covers the state file as well, since SaveState writes through here too.
    if (m_bLoadRefused) return false;  // the damaged file on disk stays as it is
    std::string why;
    // The node array is checked before any write, even a state write; an inconsistent tree is
    // reported as an internal error and nothing is written.
    if (!TreeNodesConsistent(m_nodes, &why)) {
        internalError(" treebox ", " (177) ");
        return false;
    }
    return SafeWrite(path, bytes);
}

bool TreeData::SaveTree(const std::string& path) { return WriteFile(path, TreeBytes()); }

TreeState TreeData::CurrentState() const {
    TreeState s;
    const int f = m_rows.FocusedRow();
    // No focused row (-1) is stored as row 0.
    s.focusedRow = f < 0 ? 0 : f;
    for (int r : m_rows.SelectedRows()) s.selectedRows.push_back(r);
    // An expanded row is one signed "-"; rows are scanned upward, so expandedRows is ascending.
    for (int r = 0; r < m_rows.Count(); ++r)
        if (SignOf(r) == "-") s.expandedRows.push_back(r);
    return s;
}

bool TreeData::SaveState(const std::string& path) { return WriteFile(path, WriteTreeState(CurrentState())); }

int TreeData::ApplyState(const TreeState& state) {
    // Expanding in ascending order rebuilds the saved view: each expansion inserts rows only below
    // it, so later stored indices land on rows that earlier expansions put in place. For example,
    // expanding row 0 shows a child at row 1, which can then be expanded. Invalid rows are
    // skipped.
    for (std::int32_t r : state.expandedRows)
        if (m_rows.Valid(r)) ExpandRow(r);
    m_rows.ClearSelection();
    for (std::int32_t r : state.selectedRows) m_rows.SetSelected(r, true);
    if (m_rows.Valid(state.focusedRow)) m_rows.SetFocus(state.focusedRow);
    // Answers the stored focus even when that row no longer exists.
    return state.focusedRow;
}

int TreeData::LoadState(const std::string& path) {
    CFileA file;
    // A missing or unopenable state file is not an error: 0 and nothing changes.
    if (!file.Open(path, CFileA::shareDenyRead, 0, 1)) return 0;
    std::string bytes;
    TreeState state;
    // The size is checked before reading, so an oversized file is refused without being loaded.
    const auto refused = file.GetLength() > kLargestTreeState ? DamagedFile{path, kTreeStateTooLarge}
                         : readWhole(file, bytes)             ? ReadTreeState(bytes, state, path)
                                                              : DamagedFile{path, "it could not be read whole"};
    file.Close();
    if (refused) {
        // Only the view's state is lost; the nodes stay savable, and the close
        // writes the state anew over the refused file.
        ShowDamaged(*refused);
        // The owner is told of the refused path.
        m_damagedUserFile(path);
        return 0;
    }
    // A file read whole with zero bytes applies nothing.
    if (bytes.empty()) return 0;
    return ApplyState(state);
}

// ---- rows ---------------------------------------------------------------

void TreeData::ShowRoot() {
    // Only the first level-1 node becomes a row, and other level-1 nodes are never shown; an empty
    // tree leaves no rows.
    m_rows.Clear();
    for (int i = 0; i < NodeCount(); ++i) {
        if (m_nodes[static_cast<std::size_t>(i)].level == 1) {
            InsertRow(i, -1);
            return;
        }
    }
}

void TreeData::InsertRow(int node, int row) {
    if (node < 0 || node >= NodeCount()) return;
    const _Memhold& n = m_nodes[static_cast<std::size_t>(node)];
    // Insert puts the level in the first column and answers the index the row actually took.
    const int at = m_rows.Insert(row, std::to_string(n.level), row);
    // The node index is stored as text, so rows go stale whenever nodes shift; every node change
    // is followed by RebuildRows.
    m_rows.SetText(at, kTreeNode, std::to_string(node));
    m_rows.SetText(at, kTreeSign, HasChildren(node) ? "+" : ".");
    m_rows.SetText(at, kTreeText, n.text);
}

int TreeData::ExpandRow(int row) {
    // Only "+" rows expand; a "-" or "." row answers 0.
    if (!m_rows.Valid(row) || SignOf(row) != "+") return 0;
    const int node = NodeOf(row);
    if (node < 0 || node >= NodeCount()) return 0;
    // Raised so the owners ignore the rows inserted below.
    g_bFillingList = 1;
    const int level = m_nodes[static_cast<std::size_t>(node)].level;
    int at = row + 1;
    // Walks the node's whole subtree, which is the following nodes deeper than it, and shows only
    // direct children in order. For node 3 at level 2 followed by levels 3,4,3,2, nodes 4 and 6
    // get rows and the walk stops at node 7.
    for (int i = node + 1; i < NodeCount() && m_nodes[static_cast<std::size_t>(i)].level > level; ++i) {
        if (m_nodes[static_cast<std::size_t>(i)].level != level + 1) continue;
        InsertRow(i, at++);
        m_rows.SetText(row, kTreeSign, "-");
    }
    g_bFillingList = 0;
    return 1;
}

void TreeData::CollapseRow(int row) {
    if (!m_rows.Valid(row)) return;
    // The shown descendants are the rows just below with a greater level; they are erased from the
    // bottom so the indices still to erase stay valid.
    m_rows.SetText(row, kTreeSign, "+");
    const int level = LevelOf(row);
    int end = row + 1;
    while (end < m_rows.Count() && LevelOf(end) > level) ++end;
    // Nested "-" rows go with them, so a later expand shows only direct children again.
    for (int r = end - 1; r > row; --r) m_rows.Erase(r);
}

void TreeData::ExpandAll() {
    // Starts at the focused selected row, or row 0 when there is none.
    int s = m_rows.FocusedSelectedRow();
    if (s < 0) s = 0;
    const int L = LevelOf(s);
    bool first = true;
    // ExpandRow inserts rows right after r, so the loop meets the new children and expands them
    // too, cascading down the whole subtree.
    for (int r = s; r < m_rows.Count(); ++r) {
        if (SignOf(r) != "+") continue;
        // The first "+" row from s is always expanded; after that only rows deeper than s, so
        // collapsed siblings of s stay closed.
        if (first || LevelOf(r) > L) {
            ExpandRow(r);
            first = false;
        }
    }
    if (m_rows.Valid(s)) {
        m_rows.SelectOnly(s);
        m_rows.SetFocus(s);
    }
}

void TreeData::GoToParentOrCollapse() {
    const int f = m_rows.FocusedRow();
    if (!m_rows.Valid(f)) return;
    // An expanded focused row collapses instead of moving.
    if (SignOf(f) == "-") {
        CollapseRow(f);
        return;
    }
    const int level = LevelOf(f);
    // The nearest row above with a lower level is the parent, which is shown expanded; for a
    // level-1 row nothing matches and focus stays.
    for (int r = f; r >= 0; --r) {
        if (SignOf(r) == "-" && LevelOf(r) < level) {
            m_rows.SelectOnly(r);
            m_rows.SetFocus(r);
            return;
        }
    }
}

void TreeData::GoToParent() {
    const int f = m_rows.FocusedRow();
    if (!m_rows.Valid(f)) return;
    const int level = LevelOf(f);
    // Same parent search without collapsing; starting at f - 1 leaves the focused row itself out.
    for (int r = f - 1; r >= 0; --r) {
        if (SignOf(r) == "-" && LevelOf(r) < level) {
            m_rows.SelectOnly(r);
            m_rows.SetFocus(r);
            return;
        }
    }
}

std::vector<std::uint64_t> TreeData::ExpandedIds() const {
    std::vector<std::uint64_t> ids;
    for (int r = 0; r < m_rows.Count(); ++r) {
        const int node = NodeOf(r);
        // Ids rather than indices, so the set still names the same nodes after inserts and erases.
        if (SignOf(r) == "-" && node >= 0 && node < NodeCount()) ids.push_back(m_ids[static_cast<std::size_t>(node)]);
    }
    return ids;
}

// A linear search; it answers -1 when the node was erased or lies under a collapsed ancestor.
int TreeData::RowOfNodeId(std::uint64_t id) const {
    for (int r = 0; r < m_rows.Count(); ++r) {
        const int node = NodeOf(r);
        if (node >= 0 && node < NodeCount() && m_ids[static_cast<std::size_t>(node)] == id) return r;
    }
    return -1;
}

// Expansions come back by node, so rows that moved keep their own state.
void TreeData::RebuildRows(const std::vector<std::uint64_t>& expandedIds) {
    // ShowRoot then a scan that meets the rows each expansion inserts, so nested expansions come
    // back top down.
    const std::set<std::uint64_t> expanded(expandedIds.begin(), expandedIds.end());
    ShowRoot();
    for (int r = 0; r < m_rows.Count(); ++r) {
        const int node = NodeOf(r);
        if (node >= 0 && node < NodeCount() && expanded.count(m_ids[static_cast<std::size_t>(node)]))
            ExpandRow(r);
    }
}

bool TreeData::InsertNode(const _Memhold& node, int index) {
    // index == NodeCount() appends.
    if (index < 0 || index > NodeCount()) return false;
    const int target = m_rows.FocusedSelectedRow();
    // The target is kept by id, 0 meaning none, because the insert shifts its index.
    const std::uint64_t targetId = target >= 0 && NodeOf(target) >= 0 && NodeOf(target) < NodeCount()
                                       ? m_ids[static_cast<std::size_t>(NodeOf(target))]
                                       : 0;
    const std::vector<std::uint64_t> expanded = ExpandedIds();
    InsertNodeAt(index, node);
    RebuildRows(expanded);
    if (targetId) {
        const int row = RowOfNodeId(targetId);
        if (row >= 0) {
            // The target is expanded after the rebuild so that a new child of it is shown, then
            // selected alone.
            ExpandRow(row);
            m_rows.SelectOnly(row);
            m_rows.SetFocus(row);
        }
    }
    return true;
}

TreeData::ShownRows TreeData::CurrentRows() const { return {ExpandedIds(), m_rows.SelectedRows(), m_rows.FocusedRow()}; }

void TreeData::TakeBackNode(int index, const ShownRows& before) {
    // Expects the index of a node inserted after before was taken.
    if (index < 0 || index >= NodeCount()) return;
    EraseNodeAt(index);
    RebuildRows(before.expandedIds);
    // The same nodes and expansions give the same rows.
    for (const int r : before.selectedRows) m_rows.SetSelected(r, true);
    m_rows.SetFocus(before.focusedRow);
}

// ---- editing ------------------------------------------------------------

void TreeData::CollectSelection() {
    m_collectedRows.clear();
    m_collectedNodes.clear();
    // Starts at row 1, so the root row is never collected.
    for (int r = 1; r < m_rows.Count(); ++r) {
        if (!m_rows.At(r).selected) continue;
        m_collectedRows.push_back(r);
        const int level = LevelOf(r);
        // Selecting the shown descendants makes the outer loop collect them too as it reaches
        // them.
        for (int d = r + 1; d < m_rows.Count() && LevelOf(d) > level; ++d) m_rows.SetSelected(d, true);
    }
    // Delete later puts the focus back at the first collected row.
    if (!m_collectedRows.empty()) m_nDeletePosition = m_collectedRows.front();
    std::set<int> nodes;
    for (int r : m_collectedRows) {
        const int node = NodeOf(r);
        if (node < 0 || node >= NodeCount()) continue;
        nodes.insert(node);
        // A collapsed row adds its hidden subtree by walking the nodes, since those have no rows.
        if (SignOf(r) == "+") {
            const int level = m_nodes[static_cast<std::size_t>(node)].level;
            for (int d = node + 1; d < NodeCount() && m_nodes[static_cast<std::size_t>(d)].level > level; ++d)
                nodes.insert(d);
        }
    }
    // The std::set removes duplicates and sorts, giving the ascending order NodeCollected needs.
    m_collectedNodes.assign(nodes.begin(), nodes.end());
    m_collectedIds.clear();
    // Ids let Paste find the same nodes after the tree changed.
    for (int node : m_collectedNodes) m_collectedIds.push_back(m_ids[static_cast<std::size_t>(node)]);
}

void TreeData::RefreshCollected() {
    // Collected nodes that were erased since the cut or copy drop out; the rest get their current
    // indices and rows.
    const std::set<std::uint64_t> wanted(m_collectedIds.begin(), m_collectedIds.end());
    m_collectedNodes.clear();
    for (int i = 0; i < NodeCount(); ++i)
        if (wanted.count(m_ids[static_cast<std::size_t>(i)])) m_collectedNodes.push_back(i);
    m_collectedRows.clear();
    for (int r = 0; r < m_rows.Count(); ++r) {
        const int node = NodeOf(r);
        if (node >= 0 && node < NodeCount() && wanted.count(m_ids[static_cast<std::size_t>(node)]))
            m_collectedRows.push_back(r);
    }
}

void TreeData::Cut() {
    // Mode 1 makes Paste move the collected nodes; Copy's mode 0 duplicates them.
    m_nCutMode = 1;
    CollectSelection();
}

void TreeData::Copy() {
    m_nCutMode = 0;
    CollectSelection();
}

void TreeData::DeleteCollectedRows() {
    // Rows are erased from the last so earlier indices stay valid; each erased row above the paste
    // target moves the target up one.
    for (auto it = m_collectedRows.rbegin(); it != m_collectedRows.rend(); ++it) {
        if (*it < m_nPasteTarget) --m_nPasteTarget;
        m_rows.Erase(*it);
    }
    m_collectedRows.clear();
}

int TreeData::Paste() {
    RefreshCollected();
    const int m = static_cast<int>(m_collectedNodes.size());
    // Nothing left to paste ends cut mode without a message.
    if (m == 0) {
        m_nCutMode = 0;
        return 0;
    }
    const int target = m_rows.FocusedSelectedRow();
    if (target < 0) {
        askFilling(30);
        return 30;
    }
    const int targetNode = NodeOf(target);
    if (targetNode < 0 || targetNode >= NodeCount()) return 0;
    // Pasting into a collected node, meaning into itself or its own subtree, is refused with
    // message 31.
    if (NodeCollected(targetNode)) {
        askFilling(31);
        m_nCutMode = 0;
        return 31;
    }
    // The target must not be of kind 0, which Insert gives to non-folders.
    if (m_nodes[static_cast<std::size_t>(targetNode)].kind == 0) {
        askFilling(32);
        m_nCutMode = 0;
        return 32;
    }
    m_nPasteTarget = target;
    const int tl = m_nodes[static_cast<std::size_t>(targetNode)].level;
    const std::uint64_t targetId = m_ids[static_cast<std::size_t>(targetNode)];

    // The copies go after the target's own leaves, before its sub-folders.
    int k = targetNode + 1;
    // For example, with a target at index 5 and level 2, a leaf at 6 and a folder at 7, both at
    // level 3, k becomes 7.
    while (k < NodeCount() && m_nodes[static_cast<std::size_t>(k)].level > tl &&
           m_nodes[static_cast<std::size_t>(k)].kind != 1)
        ++k;

    // New levels keep the collected shape under the target; a level never
    // lies above the target's children nor more than one below the node
    // before it, so the pre-order stays whole whatever was collected.
    std::vector<_Memhold> copies;
    const int firstLevel = m_nodes[static_cast<std::size_t>(m_collectedNodes.front())].level;
    int previous = tl;
    for (int src : m_collectedNodes) {
        _Memhold copy = m_nodes[static_cast<std::size_t>(src)];
        // Collected levels keep their distances from the first one. With the target at level 2 and
        // collected levels 3,4,4,3, the copies get 3,4,4,3. With levels 4,2 the first gets 3 and
        // the second 3 + (2 - 4) = 1, clamped up to 3.
        int level = tl + 1 + (copy.level - firstLevel);
        level = std::clamp(level, tl + 1, previous + 1);
        copy.level = level;
        previous = level;
        copies.push_back(std::move(copy));
    }

    // In cut mode the source rows go first, and m_nPasteTarget follows them.
    if (m_nCutMode) DeleteCollectedRows();
    const std::vector<std::uint64_t> expanded = ExpandedIds();
    std::vector<std::uint64_t> sourceIds;
    for (int src : m_collectedNodes) sourceIds.push_back(m_ids[static_cast<std::size_t>(src)]);

    for (int i = 0; i < m; ++i) InsertNodeAt(k + i, copies[static_cast<std::size_t>(i)]);
    // Sources at or after the insertion point moved up by m, so m_collectedNodes still names the
    // sources, still ascending.
    for (int& c : m_collectedNodes)
        if (c >= k) c += m;

    // A pasted folder whose name its new siblings already use gets "_1".
    const std::set<int> sources(m_collectedNodes.begin(), m_collectedNodes.end());
    // targetEnd is found after the insert, so the target's range includes the copies.
    int targetEnd = targetNode + 1;
    while (targetEnd < NodeCount() && m_nodes[static_cast<std::size_t>(targetEnd)].level > tl) ++targetEnd;
    for (int i = 0; i < m; ++i) {
        _Memhold& pasted = m_nodes[static_cast<std::size_t>(k + i)];
        // Only folders pasted as direct children of the target are checked.
        if (pasted.kind != 1 || pasted.level != tl + 1) continue;
        for (int pass = 0; pass < 100; ++pass) {
            bool clash = false;
            for (int j = targetNode + 1; j < targetEnd && !clash; ++j) {
                // In cut mode the sources do not count as clashes, since they are about to be
                // removed.
                if (j == k + i || (m_nCutMode && sources.count(j))) continue;
                const _Memhold& other = m_nodes[static_cast<std::size_t>(j)];
                clash = other.kind == 1 && other.level == tl + 1 && other.text == pasted.text;
            }
            if (!clash) break;
            // Up to 100 passes, each appending "_1": "A", then "A_1", then "A_1_1".
            pasted.text += "_1";
        }
    }

    if (!m_nCutMode) {
        RebuildRows(expanded);
        const int row = RowOfNodeId(targetId);
        if (row >= 0) {
            // The target is expanded so the copies show, and the row after it is selected, or the
            // target itself when it is last.
            ExpandRow(row);
            const int next = m_rows.Valid(row + 1) ? row + 1 : row;
            m_rows.SelectOnly(next);
            m_rows.SetFocus(next);
        }
        return 0;
    }
    // RemoveMovedNodes: the sources go, ascending, each index reduced by the
    // number already removed.
    int removed = 0;
    // For example, sources 3, 4 and 9 are erased at 3, 3 and 7.
    for (int src : m_collectedNodes) EraseNodeAt(src - removed++);
    m_collectedNodes.clear();
    RebuildRows(expanded);
    const int row = RowOfNodeId(targetId);
    if (row >= 0) {
        // m_nPasteTarget now names the target's row in the rebuilt list.
        m_nPasteTarget = row;
        m_rows.SelectOnly(row);
        m_rows.SetFocus(row);
    }
    m_nCutMode = 0;
    (void)sourceIds;
    return 0;
}

int TreeData::Delete() {
    m_nCutMode = 0;
    CollectSelection();
    if (m_collectedNodes.empty()) return 0;
    // With the ids gone, a later Paste finds nothing, whether or not the deletion is confirmed.
    m_collectedIds.clear();
    // Any answer other than yes leaves the tree as it was; 28 is answered in both cases.
    if (askFilling(28) != vlm::kYes) return 28;
    // RemoveCollected.
    for (auto it = m_collectedRows.rbegin(); it != m_collectedRows.rend(); ++it) m_rows.Erase(*it);
    m_collectedRows.clear();
    // Taken after the collected rows were erased, so the expansions of deleted nodes are not kept.
    const std::vector<std::uint64_t> expanded = ExpandedIds();
    int removed = 0;
    for (int node : m_collectedNodes) EraseNodeAt(node - removed++);
    m_collectedNodes.clear();
    RebuildRows(expanded);
    // Focus returns to the first deleted row's place, clamped to the last row: deleting rows 5 to
    // 7 of 8 leaves 5 rows, so row 4.
    int position = std::min(m_nDeletePosition, m_rows.Count() - 1);
    if (position >= 0) {
        m_rows.SelectOnly(position);
        m_rows.SetFocus(position);
    }
    remarkCards(true);
    return 28;
}

int TreeData::Insert(const std::string& firstName, bool folder, bool child,
                     const std::function<bool(std::string&)>& askAgain) {
    const int target = m_rows.FocusedSelectedRow();
    const int targetNode = NodeOf(target);
    // Insertion needs a focused selected row whose node is a folder (kind 1); otherwise message
    // 33.
    if (target < 0 || targetNode < 0 || targetNode >= NodeCount() ||
        m_nodes[static_cast<std::size_t>(targetNode)].kind != 1) {
        askFilling(33);
        return 33;
    }
    m_nCutMode = 0;
    const int tl = m_nodes[static_cast<std::size_t>(targetNode)].level;
    std::string name = firstName;
    for (;;) {
        // An empty name, either the first or one returned by askAgain, inserts nothing and answers
        // 0.
        if (name.empty()) return 0;
        bool clash = false;
        // Looks for a folder of the same name one level below the target among the following
        // nodes, until a node shallower than the target ends the scan.
        for (int j = targetNode + 1; j < NodeCount() && m_nodes[static_cast<std::size_t>(j)].level >= tl; ++j) {
            const _Memhold& other = m_nodes[static_cast<std::size_t>(j)];
            if (other.kind == 1 && other.level == tl + 1 && other.text == name) {
                clash = true;
                break;
            }
        }
        if (!clash) break;
        askFilling(96);
        // askAgain may change name for another round; a missing askAgain or a false answer gives
        // up with 96.
        if (!askAgain || !askAgain(name)) return 96;
    }
    _Memhold node;
    node.text = name;
    node.kind = folder ? 1 : 0;
    node.level = child ? tl + 1 : tl;
    // Nothing may sit at level 1 beside the root, so a sibling of the root is silently not
    // inserted.
    if (node.level <= 1) return 0;
    int index = targetNode + 1;
    while (index < NodeCount() && m_nodes[static_cast<std::size_t>(index)].level > tl) ++index;
    InsertNode(node, index);
    return 0;
}

bool TreeData::Rename(const std::string& text) {
    const int row = m_rows.FocusedSelectedRow();
    const int node = NodeOf(row);
    // The root row 0, an invalid row and empty text are refused.
    if (row <= 0 || node < 0 || node >= NodeCount() || text.empty()) return false;
    if (m_bRenameFoldersOnly && m_nodes[static_cast<std::size_t>(node)].kind != 1) return false;
    m_nodes[static_cast<std::size_t>(node)].text = text;
    // The node keeps its place, so the row's text is updated directly without a rebuild.
    m_rows.SetText(row, kTreeText, text);
    return true;
}

std::string TreeData::ExportBody(const std::string& caption, bool allRows) const {
    std::string body = caption + "\r\n";
    // Only shown rows are exported; the nodes under a collapsed row are left out.
    for (int r = 0; r < m_rows.Count(); ++r)
        if (allRows || m_rows.At(r).selected) body += TreeExportLine(LevelOf(r), m_rows.Text(r, kTreeText));
    return body;
}

}  // namespace vlm::controls
