#include "navigation/ui/aq_tree_access.h"

#include "app/ui/vlm1_app.h"

AqTreeAccess::AqTreeAccess(Cvlm1App& app, CAqTree& tree) : m_tree(tree), m_data(app) {}

std::vector<vlm::nav::BeliefSource> AqTreeAccess::SourcesOfBook(int book) {
    std::vector<vlm::nav::BeliefSource> sources;
    if (vlm::nav::ReadBeliefSources(m_data, book, sources) != vlm::nav::SourcesRead::Read) sources.clear();
    return sources;
}
