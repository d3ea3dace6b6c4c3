#pragma once
// The subject tree that files the cards saved from a book window, until the
// notes' subject page exists: the tree of entries 90 and 91, or a tree of
// the root subject alone when there is none yet. New cards go under the
// focused subject, which is the root at first.
#include "controls/core/list_rows.h"
#include "controls/core/tree_data.h"
#include "notes/core/subject_cards.h"

class Cvlm1App;

namespace vlm::program {

class SubjectTreeCards {
public:
    explicit SubjectTreeCards(Cvlm1App& app);
    SubjectCards& cards() { return m_cards; }

private:
    ListRows m_rows;
    controls::TreeData m_tree{m_rows};
    SubjectCards m_cards{m_tree};
};

}  // namespace vlm::program
