/*
 * Adapts the tree page to the cards page's access interface, passing each call to the page and
 * reading a book's sources from the library data itself.
 */
#include "navigation/ui/aq_tree_access.h"

namespace vlm::nav {

AqTreeAccess::AqTreeAccess(LibraryData& library, CAqTree& tree) : m_tree(tree), m_data(library) {}

std::vector<vlm::nav::BeliefSource> AqTreeAccess::SourcesOfBook(int book) {
    std::vector<vlm::nav::BeliefSource> sources;
    // Any read result other than a full read gives an empty list here; this reader never closes
    // the file.
    if (vlm::nav::ReadBeliefSources(m_data, book, sources) != vlm::nav::SourcesRead::Read) sources.clear();
    return sources;
}

}  // namespace vlm::nav
