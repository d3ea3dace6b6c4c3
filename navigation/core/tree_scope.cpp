#include "navigation/core/tree_scope.h"

namespace vlm::nav {

std::vector<int> CollectTreeScope(const std::vector<_Memhold>& nodes, int mode, bool withChildren,
                                  const std::vector<int>& selectedNodes, int currentNode) {
    const int count = static_cast<int>(nodes.size());
    std::vector<int> out;
    if (mode == kScopeAll) {
        for (int i = 0; i < count; ++i) out.push_back(i);
        return out;
    }
    // The node and, with children, the deeper nodes that follow it; answers
    // the first node after the run.
    const auto addRun = [&](int k) {
        out.push_back(k);
        int next = k + 1;
        if (withChildren)
            for (; next < count && nodes[static_cast<std::size_t>(next)].level > nodes[static_cast<std::size_t>(k)].level; ++next)
                out.push_back(next);
        return next;
    };
    if (mode == kScopeCurrent) {
        if (currentNode >= 0 && currentNode < count) addRun(currentNode);
        return out;
    }
    int runEnd = -1;
    for (const int k : selectedNodes) {
        if (k < 0 || k >= count || k < runEnd) continue;
        runEnd = addRun(k);
    }
    return out;
}

}  // namespace vlm::nav
