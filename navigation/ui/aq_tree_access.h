#pragma once
// The beliefs tree page as the answer-cards page reads it: its nodes, the
// current node, the scope and the sources of a book.
#include "navigation/core/belief_sources.h"
#include "navigation/core/beliefs_cards.h"
#include "navigation/ui/aq_tree_page.h"

namespace vlm::nav {

class AqTreeAccess : public vlm::nav::BeliefsTreeAccess {
public:
    AqTreeAccess(LibraryData& library, CAqTree& tree);

    const std::vector<_Memhold>& Nodes() const override { return m_tree.Nodes(); }
    int CurrentNode() const override { return m_tree.CurrentNode(); }
    bool CardsOutdated() const override { return m_tree.m_bCardsOutdated; }
    void SetCardsOutdated(bool outdated) override { m_tree.m_bCardsOutdated = outdated; }
    void CollectScope() override { m_tree.CollectScope(); }
    const std::vector<int>& ScopeNodes() const override { return m_tree.theAqaedScopeNodes; }
    // A book whose sources cannot be read has none here; the tree page reports the damage.
    std::vector<vlm::nav::BeliefSource> SourcesOfBook(int book) override;

private:
    CAqTree& m_tree;
    vlm::nav::LibrarySourceData m_data;
};

}  // namespace vlm::nav
