#pragma once
// The scope of a navigation tree (rulings, beliefs): the node indices a
// page lists, by mode: 0 every node, 1 the nodes of the selected rows, 2 the
// current node; with the with-child switch each chosen node brings the
// nodes of its subtree (the following nodes of greater level).
#include "app/core/tree_node.h"

#include <vector>

namespace vlm::nav {

struct TreeScope {
    int mode = 1;       // 0 all, 1 selected rows, 2 current node
    int withChild = 0;
};

// selectedNodes: the node indices of the selected rows, in row order.
// False (scope unchanged) in mode 2 without a current node.
bool CollectScopeNodes(const std::vector<_Memhold>& nodes, const TreeScope& scope,
                       const std::vector<int>& selectedNodes, int currentNode, std::vector<int>& out);

enum TreeScopeMode { kScopeAll = 0, kScopeSelected = 1, kScopeCurrent = 2 };

// The same as a list; mode 2 without a current node gives nothing.
std::vector<int> CollectTreeScope(const std::vector<_Memhold>& nodes, int mode, bool withChildren,
                                  const std::vector<int>& selectedNodes, int currentNode);

}  // namespace vlm::nav
