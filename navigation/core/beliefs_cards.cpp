/*
 * Builds the beliefs answer cards by walking the scope nodes in order: each node with a key gives
 * its book number and subject path, and each source of that book becomes one card. The walk reads
 * the tree only through BeliefsTreeAccess and does not call CollectScope, so ScopeNodes must
 * already hold the scope.
 */
#include "navigation/core/beliefs_cards.h"

#include "notes/core/card_key.h"

#include <cctype>
#include <limits>

namespace vlm::nav {

int BookOfBeliefNode(const _Memhold& node) {
    long long v = 0;
    for (const char c : node.key) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        v = v * 10 + (c - '0');
        // Past 100000000 the key names no book and 0 is returned, which also keeps v from
        // overflowing.
        if (v > 100000000) return 0;
    }
    return static_cast<int>(v);
}

std::string SubjectPath(const std::vector<_Memhold>& nodes, int node) {
    if (node < 0 || node >= static_cast<int>(nodes.size())) return {};
    std::string path = nodes[static_cast<std::size_t>(node)].text;
    int level = nodes[static_cast<std::size_t>(node)].level;
    // Walking back, each earlier node with a lower level than the last one taken is the next
    // ancestor; levels A 0, B 1, C 2 give C the path "A - B - C".
    for (int i = node - 1; i >= 0; --i) {
        const _Memhold& n = nodes[static_cast<std::size_t>(i)];
        if (n.level >= level) continue;
        path = path.empty() ? n.text : n.text + " - " + path;
        level = n.level;
    }
    return path;
}

std::vector<BeliefCard> CollectBeliefCards(BeliefsTreeAccess& tree, const std::function<bool()>& stop,
                                           const std::function<void(int done, int total)>& progress) {
    std::vector<BeliefCard> cards;
    const std::vector<_Memhold>& nodes = tree.Nodes();
    const std::vector<int> scope = tree.ScopeNodes();
    const int m = static_cast<int>(scope.size());
    for (int k = 0; k < m; ++k) {
        const int index = scope[static_cast<std::size_t>(k)];
        if (index >= 0 && index < static_cast<int>(nodes.size()) && !nodes[static_cast<std::size_t>(index)].key.empty()) {
            const std::string path = SubjectPath(nodes, index);
            const int book = BookOfBeliefNode(nodes[static_cast<std::size_t>(index)]);
            bool stopped = false;
            for (const BeliefSource& s : tree.SourcesOfBook(book)) {
                if (stop && stop()) {
                    stopped = true;
                    break;
                }
                // A position past what a key can hold has no card.
                constexpr std::uint32_t kLargest = std::numeric_limits<int>::max();
                if (s.position > kLargest || s.end > kLargest) continue;
                const auto key =
                    notes::formatCardKey({book, 0, 0, static_cast<int>(s.position), static_cast<int>(s.end)});
                if (!key) continue;
                // The card number is the 1-based count of cards kept so far, so skipped sources
                // leave no gap.
                cards.push_back({std::to_string(cards.size() + 1), *key, s.text, path});
            }
            // A stop among a node's sources ends the walk before that node's progress report.
            if (stopped) break;
        }
        if (stop && stop()) break;
        if (progress) progress(k + 1, m);
    }
    return cards;
}

}  // namespace vlm::nav
