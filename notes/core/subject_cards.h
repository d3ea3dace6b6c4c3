#pragma once
// The least of the subject page that the book views need until the notes
// pages exist: filing a new card under the current subject of the subject
// tree and the list of selected cards that the card marks read.
#include "notes/core/note_sources.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vlm {

class SubjectCards : public CardSubject, public SelectedCardsSource {
public:
    explicit SubjectCards(controls::TreeData& tree) : m_tree(tree) {}

    int AddCard(int book, int positionValue, int part, int start, int end, const std::string& reference) override;
    void SetChanged() override { m_bChanged = true; }
    controls::TreeData& SubjectTree() override { return m_tree; }
    std::vector<std::string> SelectedCardKeys() const override;

    // The subject of the focused row (the card's own subject for a card
    // row); -1 when the tree shows no row.
    int CurrentSubject() const;

    // Asked for a title when m_bAskTitle is set; nothing when the user cancels.
    std::function<std::optional<std::string>(const std::string& lastTitle)> m_askTitle;
    bool m_bAskTitle = false;
    std::string m_strTitleFormat = "%s\r\n%s";  // UI string 279: title, reference
    std::string m_strLastTitle;
    std::vector<int> m_selectedCards;  // node indices
    bool m_bChanged = false;

private:
    controls::TreeData& m_tree;
};

}  // namespace vlm
