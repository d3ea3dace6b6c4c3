/*
 * Picks card indices out of the subject tree, which is stored as a flat node list in tree order. A
 * node's subtree is the run of following nodes with a greater level, and nodes of kind 0 are
 * treated as cards. AddCardsBelow does the subtree walk for both row and subject selection. The
 * other functions find a node's subject, its insertion point or its path by scanning levels
 * backward or forward from that node.
 */
#include "notes/core/card_selection.h"

namespace vlm::notes {

namespace {

const _Memhold& at(const std::vector<_Memhold>& nodes, int i) { return nodes[static_cast<std::size_t>(i)]; }

bool valid(const std::vector<_Memhold>& nodes, int i) { return i >= 0 && i < static_cast<int>(nodes.size()); }

// The cards below node k, direct ones only unless withChild; answers the
// index after k's subtree.
int AddCardsBelow(const std::vector<_Memhold>& nodes, int k, bool withChild, std::vector<int>& out) {
    const int level = at(nodes, k).level;
    const int n = static_cast<int>(nodes.size());
    int i = k + 1;
    // With withChild off, only nodes exactly one level deeper count: below a level-2 subject,
    // level-3 cards are kept and level-4 ones are not.
    for (; i < n && at(nodes, i).level > level; ++i)
        if (at(nodes, i).kind == 0 && (withChild || at(nodes, i).level < level + 2)) out.push_back(i);
    return i;
}

}  // namespace

std::vector<int> SelectAllCards(const std::vector<_Memhold>& nodes) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        if (at(nodes, i).kind == 0) out.push_back(i);
    return out;
}

std::vector<int> SelectCardsOfRows(const std::vector<_Memhold>& nodes, const std::vector<int>& rowNodes, bool withChild) {
    std::vector<int> out;
    int nextFree = 0;
    for (const int k : rowNodes) {
        // A row before nextFree lies inside a subtree already taken. Choosing subject 3, whose
        // subtree ends at node 7, sets nextFree to 8, so a later row 5 adds nothing.
        if (!valid(nodes, k) || k < nextFree) continue;
        if (at(nodes, k).kind == 0) {
            out.push_back(k);
            nextFree = k + 1;
        } else {
            nextFree = AddCardsBelow(nodes, k, withChild, out);
        }
    }
    return out;
}

std::vector<int> SelectCardsOfSubject(const std::vector<_Memhold>& nodes, int subject, bool withChild) {
    std::vector<int> out;
    if (valid(nodes, subject)) AddCardsBelow(nodes, subject, withChild, out);
    return out;
}

int CurrentSubjectOf(const std::vector<_Memhold>& nodes, int node) {
    if (!valid(nodes, node)) return -1;
    const _Memhold& n = at(nodes, node);
    const bool hasChildren = valid(nodes, node + 1) && at(nodes, node + 1).level > n.level;
    if (n.kind != 0 || hasChildren) return node;
    // A childless card walks back to the first node of a lower level; a top-level card finds none
    // and gives -1.
    int k = node - 1;
    while (k >= 0 && at(nodes, k).level >= n.level) --k;
    return k;
}

int CardInsertIndex(const std::vector<_Memhold>& nodes, int subject) {
    const int n = static_cast<int>(nodes.size());
    if (!valid(nodes, subject)) return n;
    const int level = at(nodes, subject).level;
    // A card that follows the subtree (a sibling the user pasted there) is
    // not the subject's own: stopping there keeps the new card its child.
    int i = subject + 1;
    while (i < n && at(nodes, i).kind == 0 && at(nodes, i).level > level) ++i;
    return i;
}

std::string CardPath(const std::vector<_Memhold>& nodes, int node) {
    std::string path;
    if (!valid(nodes, node)) return path;
    int level = at(nodes, node).level;
    // Each earlier node of a lower level than the last one found is the next ancestor, and the
    // loop ends once a level-1 node is taken. Levels 1 Root, 2 Sub, 3 card give "Root - Sub".
    for (int k = node - 1; k >= 0 && level > 1; --k) {
        if (at(nodes, k).level >= level) continue;
        path = path.empty() ? at(nodes, k).text : at(nodes, k).text + " - " + path;
        level = at(nodes, k).level;
    }
    return path;
}

}  // namespace vlm::notes
