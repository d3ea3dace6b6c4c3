// The card filter over a small subject tree, the subject a focused row
// stands for, where a new card goes and a card's subject path.
#include "notes/core/card_selection.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vlm;
using namespace vlm::notes;

namespace {

_Memhold subject(int level, const char* text) { return {"", level, 1, text}; }
_Memhold card(int level, const char* text) { return {"b000001000000000000000000000001", level, 0, text}; }

// 0 root
//   1 root's card
//   2 A
//     3 A's card
//     4 A1
//       5 A1's card
//   6 B
//     7 B's card
const std::vector<_Memhold> kTree = {
    subject(1, "Subjects"), card(2, "r"), subject(2, "A"),  card(3, "a"),
    subject(3, "A1"),       card(4, "a1"), subject(2, "B"), card(3, "b"),
};

}  // namespace

TEST(CardFilter, ModesWithAndWithoutChildSubjects) {
    struct Case {
        const char* what;
        int mode;
        std::vector<int> rowsOrSubject;  // the selected rows' nodes, or the current subject
        bool withChild;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"all", kCardsAll, {}, false, {1, 3, 5, 7}},
        {"all ignores with-child", kCardsAll, {}, true, {1, 3, 5, 7}},
        {"rows: a subject's own cards", kCardsOfRows, {2}, false, {3}},
        {"rows: a subject's subtree", kCardsOfRows, {2}, true, {3, 5}},
        {"rows: its card again is taken once", kCardsOfRows, {2, 3}, false, {3}},
        {"rows: a card inside a chosen subtree is taken once", kCardsOfRows, {2, 5}, true, {3, 5}},
        {"rows: a card and another subject", kCardsOfRows, {1, 6}, false, {1, 7}},
        {"rows: a deeper card of a chosen subtree, without with-child", kCardsOfRows, {2, 5}, false, {3}},
        {"rows: the root alone", kCardsOfRows, {0}, false, {1}},
        {"rows: the root with child", kCardsOfRows, {0}, true, {1, 3, 5, 7}},
        {"rows: none", kCardsOfRows, {}, true, {}},
        {"subject: A", kCardsOfSubject, {2}, false, {3}},
        {"subject: A with child", kCardsOfSubject, {2}, true, {3, 5}},
        {"subject: the root", kCardsOfSubject, {0}, false, {1}},
        {"subject: the root with child", kCardsOfSubject, {0}, true, {1, 3, 5, 7}},
        {"subject: a leaf subject", kCardsOfSubject, {4}, true, {5}},
        {"subject: not a node", kCardsOfSubject, {99}, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        if (c.mode == kCardsAll) got = SelectAllCards(kTree);
        else if (c.mode == kCardsOfRows) got = SelectCardsOfRows(kTree, c.rowsOrSubject, c.withChild);
        else got = SelectCardsOfSubject(kTree, c.rowsOrSubject.front(), c.withChild);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(CardFilter, CurrentSubjectAndWhereTheNextCardGoes) {
    struct Case {
        int focused;
        int subject;
        int insertAt;
    };
    const Case cases[] = {
        {0, 0, 2},   // the root's cards go before its first child subject
        {1, 0, 2},   // a card stands for its subject
        {2, 2, 4},   // after A's card, before A1
        {3, 2, 4},
        {4, 4, 6},   // after A1's card: the end of A1's subtree
        {5, 4, 6},
        {6, 6, 8},   // the last node: the end of the tree
        {7, 6, 8},
        {-1, -1, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrentSubjectOf(kTree, c.focused), c.subject) << c.focused;
        if (c.subject >= 0) EXPECT_EQ(CardInsertIndex(kTree, c.subject), c.insertAt) << c.focused;
    }
}

// A card pasted as a sibling after a subject is not that subject's card: a
// new card of the subject goes before it, one level below the subject.
TEST(CardFilter, ANewCardStaysInsideItsSubject) {
    const std::vector<_Memhold> tree = {subject(1, "Subjects"), subject(2, "A"), card(2, "pasted beside A")};
    EXPECT_EQ(CardInsertIndex(tree, 1), 2);
}

TEST(CardFilter, SubjectPathRunsFromTheRootToTheCardsSubject) {
    EXPECT_EQ(CardPath(kTree, 5), "Subjects - A - A1");
    EXPECT_EQ(CardPath(kTree, 7), "Subjects - B");
    EXPECT_EQ(CardPath(kTree, 1), "Subjects");
    EXPECT_EQ(CardPath(kTree, 0), "");
    EXPECT_EQ(CardPath(kTree, 42), "");
}
