#pragma once
// The beliefs answer cards: every source of every book node in the beliefs
// scope, as one list. The beliefs tree page owns the tree, its scope and the
// book-information reader of the sources; the cards page reaches them
// through BeliefsTreeAccess.
#include "app/core/tree_node.h"
#include "navigation/core/belief_sources.h"

#include <functional>
#include <string>
#include <vector>

namespace vlm::nav {


class BeliefsTreeAccess {
public:
    virtual ~BeliefsTreeAccess() = default;
    virtual const std::vector<_Memhold>& Nodes() const = 0;
    // The node of the tree row that last had the focus; -1 for none.
    virtual int CurrentNode() const = 0;
    // Set when the focus moved to another node while the scope is not "all".
    virtual bool CardsOutdated() const = 0;
    virtual void SetCardsOutdated(bool outdated) = 0;
    // Collects the scope nodes by the beliefs scope settings.
    virtual void CollectScope() = 0;
    virtual const std::vector<int>& ScopeNodes() const = 0;
    // The sources of a book (1-based, program-wide).
    virtual std::vector<BeliefSource> SourcesOfBook(int book) = 0;
};

// The book a beliefs node stands for: its key's leading digits; 0 for none.
int BookOfBeliefNode(const _Memhold& node);

// The path of a node from the root down: ancestors' texts joined by " - ".
std::string SubjectPath(const std::vector<_Memhold>& nodes, int node);

struct BeliefCard {
    std::string number, key, text, path;
};

// The fill walk. stop() is asked before each source and after each node
// (true ends the walk, keeping the cards so far); progress(k + 1, m) follows
// each node.
std::vector<BeliefCard> CollectBeliefCards(BeliefsTreeAccess& tree, const std::function<bool()>& stop,
                                           const std::function<void(int done, int total)>& progress);

}  // namespace vlm::nav
