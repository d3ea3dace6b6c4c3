/*
 * Stands in for a beliefs tree page behind BeliefsTreeAccess, with a six-node tree and a map of
 * sources per book, all public so tests can change them. CollectScope fills scopeNodes from the
 * scope, selected and current fields and counts its calls in collections. The cards read that
 * list, so it must be collected again after any change to nodes or scope.
 */
#pragma once
// A beliefs tree page stand-in for the answer-cards page and its engine.
#include "navigation/core/beliefs_cards.h"
#include "navigation/core/tree_scope.h"

#include <map>

namespace vlm::test {

using namespace vlm::nav;

// Nodes 2, 3 and 5 stand for books 4, 9 and 4.
class FixtureBeliefs : public BeliefsTreeAccess {
public:
    FixtureBeliefs() {
        // Levels 1 to 3 nest each book node under a subject, and only the nodes with a key are
        // book nodes.
        nodes = {{"", 1, 1, "Beliefs"}, {"", 2, 1, "Unity"}, {"4", 3, 0, "Book four"},
                 {"9", 3, 0, "Book nine"}, {"", 2, 1, "Justice"}, {"4", 3, 0, "Book four again"}};
        sources[4] = {{"first of four", 10, 50}, {"second of four", 50, 90}, {"third of four", 90, 300}};
        sources[9] = {{"only of nine", 7, 20}};
    }
    const std::vector<_Memhold>& Nodes() const override { return nodes; }
    int CurrentNode() const override { return current; }
    bool CardsOutdated() const override { return outdated; }
    void SetCardsOutdated(bool o) override { outdated = o; }
    void CollectScope() override {
        ++collections;
        CollectScopeNodes(nodes, scope, selected, current, scopeNodes);
    }
    const std::vector<int>& ScopeNodes() const override { return scopeNodes; }
    std::vector<BeliefSource> SourcesOfBook(int book) override { return sources[book]; }

    std::vector<_Memhold> nodes;
    std::map<int, std::vector<BeliefSource>> sources;
    TreeScope scope{0, 0};
    std::vector<int> selected, scopeNodes;
    int current = 2;
    bool outdated = true;
    int collections = 0;
};

}  // namespace vlm::test
