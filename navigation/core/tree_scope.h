#pragma once
// The nodes a tree scope covers: every node (mode 0), the selected rows'
// nodes (mode 1) or the current node (mode 2), each with the run of deeper
// nodes after it while the with-child flag is set.
#include "controls/core/tree_node.h"

#include <vector>

namespace vlm::nav {

enum TreeScopeMode { kScopeAll = 0, kScopeSelected = 1, kScopeCurrent = 2 };

// selectedNodes in row order; a current node below 0 gives nothing in mode 2.
std::vector<int> CollectTreeScope(const std::vector<_Memhold>& nodes, int mode, bool withChildren,
                                  const std::vector<int>& selectedNodes, int currentNode);

}  // namespace vlm::nav
