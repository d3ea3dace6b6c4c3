#pragma once
// The cards of the subject tree: filing a new card under the current
// subject (after its own cards, before its child subjects), the selected
// cards that the book views mark and the selected-cards page lists, and
// their choice by the card filter.
#include "app/core/internal_error_report.h"
#include "notes/core/card_selection.h"
#include "notes/core/note_sources.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vlm::notes {

class SubjectCards : public CardSubject, public SelectedCardsSource {
public:
    // internalError: told of a card filed or chosen without a current subject.
    SubjectCards(controls::TreeData& tree, InternalErrorReport internalError)
        : m_tree(tree), m_internalError(std::move(internalError)) {}

    int FileCard(int book, int positionValue, int part, int start, int end, const std::string& reference,
                 const std::function<bool()>& save) override;
    // Files a card with nothing to save first.
    int AddCard(int book, int positionValue, int part, int start, int end, const std::string& reference) {
        return FileCard(book, positionValue, part, start, end, reference, {});
    }
    void SetChanged() override { m_bChanged = true; }
    controls::TreeData& SubjectTree() override { return m_tree; }
    std::vector<std::string> SelectedCardKeys() const override;

    // The subject of the focused row (the card's own subject for a card
    // row); -1 when the tree shows no row.
    int CurrentSubject() const;
    // Where the next card of the current subject goes; -1 without a subject.
    int CardInsertAt() const;

    // Rebuilds the selected cards by scope; false (and no card selected) in
    // mode 2 without a current subject. Any other mode leaves them as they are.
    bool SelectCards(const CardScope& scope);

    // Asked for a title when m_bAskTitle is set; nothing when the user cancels.
    std::function<std::optional<std::string>(const std::string& lastTitle)> m_askTitle;
    // After a card was filed and added to the selected cards.
    std::function<void(int node)> m_onCardAdded;
    // After a card whose save failed was taken out of the tree again.
    std::function<void()> m_onCardTakenBack;
    bool m_bAskTitle = false;
    // The title option of the settings, when it is set: read at each card.
    const std::int32_t* m_pAskTitleOption = nullptr;
    std::string m_strTitleFormat = "%s\r\n%s";  // UI string 279: title, reference
    std::string m_strLastTitle;
    std::vector<int> m_selectedCards;  // node indices
    bool m_bChanged = false;

private:
    controls::TreeData& m_tree;
    InternalErrorReport m_internalError;
};

}  // namespace vlm::notes
