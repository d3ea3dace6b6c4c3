/*
 * Turns a scope into the list of node indices a tree page works on. CollectScopeNodes fills out
 * with every index in mode 0, with the current node's run in mode 2, and otherwise with one run
 * per selected row; AddRun builds a single run, which is the node and, with the switch on, the
 * following nodes of greater level. CollectTreeScope wraps it and answers an empty list where
 * CollectScopeNodes answers false.
 */
#include "navigation/core/tree_scope.h"

namespace vlm::nav {

namespace {

// k, then its subtree while withChild; answers the index after the run.
int AddRun(const std::vector<_Memhold>& nodes, int k, bool withChild, std::vector<int>& out) {
    out.push_back(k);
    int i = k + 1;
    if (!withChild) return i;
    const int n = static_cast<int>(nodes.size());
    // The run stops at the first node whose level is not greater than k's. Example: levels
    // 0,1,2,1,0 and k = 1 add 1 and 2, stop at index 3, and answer 3.
    for (; i < n && nodes[static_cast<std::size_t>(i)].level > nodes[static_cast<std::size_t>(k)].level; ++i)
        out.push_back(i);
    return i;
}

}  // namespace

bool CollectScopeNodes(const std::vector<_Memhold>& nodes, const TreeScope& scope,
                       const std::vector<int>& selectedNodes, int currentNode, std::vector<int>& out) {
    const int n = static_cast<int>(nodes.size());
    if (scope.mode == 0) {
        out.clear();
        for (int i = 0; i < n; ++i) out.push_back(i);
        return true;
    }
    if (scope.mode == 2) {
        // Answers false with out left as it was.
        if (currentNode < 0 || currentNode >= n) return false;
        out.clear();
        AddRun(nodes, currentNode, scope.withChild != 0, out);
        return true;
    }
    // Any mode other than 0 and 2 is handled as selected rows.
    out.clear();
    int runStart = -1, runEnd = -1;
    for (const int k : selectedNodes) {
        if (k < 0 || k >= n) continue;
        // Only the most recent run is checked. Example: levels 0,1,1,0 and rows {0,2} with
        // children give 0,1,2; row 2 lies in [0,3) and is skipped.
        if (k >= runStart && k < runEnd) continue;  // inside the run of an earlier row
        runStart = k;
        runEnd = AddRun(nodes, k, scope.withChild != 0, out);
    }
    return true;
}

std::vector<int> CollectTreeScope(const std::vector<_Memhold>& nodes, int mode, bool withChildren,
                                  const std::vector<int>& selectedNodes, int currentNode) {
    std::vector<int> out;
    if (!CollectScopeNodes(nodes, TreeScope{mode, withChildren ? 1 : 0}, selectedNodes, currentNode, out)) out.clear();
    return out;
}

}  // namespace vlm::nav
