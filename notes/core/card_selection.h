#pragma once
// The subject tree's cards by the card filter: every card, the cards of the
// selected rows, or those of the current subject; with the with-child
// switch off only the cards one level below a chosen subject count. Also
// the subject that receives new cards, where they go, and a card's path.
#include "app/core/tree_node.h"

#include <string>
#include <vector>

namespace vlm::notes {

enum CardScopeMode { kCardsAll = 0, kCardsOfRows = 1, kCardsOfSubject = 2 };

struct CardScope {
    int mode = kCardsOfRows;
    int withChild = 1;
};

// Every card in node order.
std::vector<int> SelectAllCards(const std::vector<_Memhold>& nodes);
// rowNodes: the node index of each selected row, in row order. A row inside
// the subtree of an earlier chosen subject adds nothing.
std::vector<int> SelectCardsOfRows(const std::vector<_Memhold>& nodes, const std::vector<int>& rowNodes, bool withChild);
// The cards below subject; nothing when subject is not a node.
std::vector<int> SelectCardsOfSubject(const std::vector<_Memhold>& nodes, int subject, bool withChild);

// The subject a focused node stands for: a card without children stands for
// the nearest node above it of a lower level; -1 when node is not a node.
int CurrentSubjectOf(const std::vector<_Memhold>& nodes, int node);
// Where the next card of subject goes: after its own cards, before its first
// child subject (or the end of its subtree).
int CardInsertIndex(const std::vector<_Memhold>& nodes, int subject);

// The subjects from the root down to the node's own subject, joined by " - ".
std::string CardPath(const std::vector<_Memhold>& nodes, int node);

}  // namespace vlm::notes
