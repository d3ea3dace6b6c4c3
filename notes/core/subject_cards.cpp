/*
 * Files new cards into the subject tree under the subject of the focused row, and keeps the
 * selected cards (node indices) in step with the tree. FileCard finds the current subject, builds
 * the card node and inserts it after that subject's own cards. It then runs the caller's save, and
 * a failed save takes the node back out. SelectCards rebuilds the selection from a scope, and
 * SelectedCardKeys turns that selection into the keys of its card nodes.
 */
#include "notes/core/subject_cards.h"

#include "controls/core/tree_data.h"
#include "notes/core/card_key.h"
#include "platform/checked_format.h"

namespace vlm::notes {

int SubjectCards::CurrentSubject() const {
    int row = m_tree.rows().FocusedRow();
    // With no focused row the first row stands in; an empty tree keeps row -1.
    if (row < 0 && m_tree.rows().Count() > 0) row = 0;
    return CurrentSubjectOf(m_tree.nodes(), m_tree.NodeOf(row));
}

int SubjectCards::CardInsertAt() const {
    const int subject = CurrentSubject();
    return subject < 0 ? -1 : CardInsertIndex(m_tree.nodes(), subject);
}

int SubjectCards::FileCard(int book, int positionValue, int part, int start, int end, const std::string& reference,
                           const std::function<bool()>& save) {
    // The cut mode is kept so that it can be put back when the card is taken back after a failed
    // save.
    const int cutMode = m_tree.m_nCutMode;
    // A paste after this copies instead of moving nodes whose indices change.
    m_tree.m_nCutMode = 0;
    const int subject = CurrentSubject();
    if (subject < 0) {
        m_internalError(" subject ", " (579) ");
        return 0;
    }
    _Memhold card;
    card.text = reference;
    // The settings option, when bound, wins over m_bAskTitle. An empty title files the card with
    // the bare reference but still becomes the last title.
    if (m_pAskTitleOption ? *m_pAskTitleOption != 0 : m_bAskTitle) {
        const auto title = m_askTitle ? m_askTitle(m_strLastTitle) : std::nullopt;
        if (!title) return 0;
        m_strLastTitle = *title;
        if (!title->empty()) card.text = formatChecked(m_strTitleFormat, {*title, reference});
    }
    const auto key = formatCardKey({book, positionValue, part, start, end});
    if (!key) {
        m_internalError(" subject ", " (580) ");
        return 0;
    }
    const auto& nodes = m_tree.nodes();
    card.key = *key;
    // One level below its subject, e.g. level 3 under a top subject of level 2.
    card.level = nodes[static_cast<std::size_t>(subject)].level + 1;
    card.kind = 0;
    const int at = CardInsertIndex(nodes, subject);
    // The rows shown before the insert, so that a take-back can restore the view.
    const controls::TreeData::ShownRows shown = m_tree.CurrentRows();
    if (!m_tree.InsertNode(card, at)) return 0;
    if (save && !save()) {
        // A card that is not on disk would come back at no start: it goes.
        m_tree.TakeBackNode(at, shown);
        m_tree.m_nCutMode = cutMode;
        if (m_onCardTakenBack) m_onCardTakenBack();
        return -1;
    }
    // Selected indices at or after the insert point move down one, e.g. a selected node 7 becomes
    // 8 when the card goes in at 5; then the new card joins the selection.
    for (int& n : m_selectedCards)
        if (n >= at) ++n;
    m_selectedCards.push_back(at);
    if (m_onCardAdded) m_onCardAdded(at);
    return 1;
}

bool SubjectCards::SelectCards(const CardScope& scope) {
    const auto& nodes = m_tree.nodes();
    const bool withChild = scope.withChild != 0;
    switch (scope.mode) {
    case kCardsAll: m_selectedCards = SelectAllCards(nodes); return true;
    case kCardsOfRows: {
        std::vector<int> rowNodes;
        for (const int r : m_tree.rows().SelectedRows()) rowNodes.push_back(m_tree.NodeOf(r));
        m_selectedCards = SelectCardsOfRows(nodes, rowNodes, withChild);
        return true;
    }
    case kCardsOfSubject: {
        m_selectedCards.clear();
        const int subject = CurrentSubject();
        if (subject < 0) {
            m_internalError(" subject ", " (677) ");
            return false;
        }
        m_selectedCards = SelectCardsOfSubject(nodes, subject, withChild);
        return true;
    }
    // Unknown modes leave the selection as it is and still count as success.
    default: return true;
    }
}

std::vector<std::string> SubjectCards::SelectedCardKeys() const {
    std::vector<std::string> keys;
    const auto& nodes = m_tree.nodes();
    // Indices out of range or on subject nodes are skipped, so a stale selection yields fewer keys
    // rather than failing.
    for (int n : m_selectedCards)
        if (n >= 0 && n < static_cast<int>(nodes.size()) && nodes[static_cast<std::size_t>(n)].kind == 0)
            keys.push_back(nodes[static_cast<std::size_t>(n)].key);
    return keys;
}

}  // namespace vlm::notes
