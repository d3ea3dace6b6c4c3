#include "notes/core/subject_cards.h"

#include "controls/core/control_services.h"
#include "controls/core/tree_data.h"
#include "notes/core/card_key.h"
#include "platform/checked_format.h"

namespace vlm {

int SubjectCards::CurrentSubject() const {
    const auto& nodes = m_tree.nodes();
    int row = m_tree.rows().FocusedRow();
    if (row < 0 && m_tree.rows().Count() > 0) row = 0;
    int node = m_tree.NodeOf(row);
    if (node < 0 || node >= static_cast<int>(nodes.size())) return -1;
    // A card is filed beside the card the user stands on.
    const int level = nodes[static_cast<std::size_t>(node)].level;
    if (nodes[static_cast<std::size_t>(node)].kind != 1) {
        while (node > 0 && nodes[static_cast<std::size_t>(node)].level >= level) --node;
    }
    return node;
}

int SubjectCards::AddCard(int book, int positionValue, int part, int start, int end, const std::string& reference) {
    m_tree.m_nCutMode = 0;
    const int subject = CurrentSubject();
    if (subject < 0) {
        controls::internalError(" subject ", " (579) ");
        return 0;
    }
    _Memhold card;
    card.text = reference;
    if (m_bAskTitle) {
        const auto title = m_askTitle ? m_askTitle(m_strLastTitle) : std::nullopt;
        if (!title) return 0;
        m_strLastTitle = *title;
        if (!title->empty()) card.text = formatChecked(m_strTitleFormat, {*title, reference});
    }
    const auto key = formatCardKey({book, positionValue, part, start, end});
    if (!key) {
        controls::internalError(" subject ", " (580) ");
        return 0;
    }
    const auto& nodes = m_tree.nodes();
    const int level = nodes[static_cast<std::size_t>(subject)].level;
    card.key = *key;
    card.level = level + 1;
    card.kind = 0;
    // Last child of the subject.
    int at = subject + 1;
    while (at < m_tree.NodeCount() && nodes[static_cast<std::size_t>(at)].level > level) ++at;
    if (!m_tree.InsertNode(card, at)) return 0;
    for (int& n : m_selectedCards)
        if (n >= at) ++n;
    m_selectedCards.push_back(at);
    return 1;
}

std::vector<std::string> SubjectCards::SelectedCardKeys() const {
    std::vector<std::string> keys;
    const auto& nodes = m_tree.nodes();
    for (int n : m_selectedCards)
        if (n >= 0 && n < static_cast<int>(nodes.size()) && nodes[static_cast<std::size_t>(n)].kind == 0)
            keys.push_back(nodes[static_cast<std::size_t>(n)].key);
    return keys;
}

}  // namespace vlm
