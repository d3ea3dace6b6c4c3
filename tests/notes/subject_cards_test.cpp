// Cards filed in the subject tree: the key, the place under the current
// subject, the title question, the filter, and the tree loaded at start
// and again after a save.
#include "controls/core/control_services.h"
#include "controls/core/tree_data.h"
#include "notes/core/subject_cards.h"
#include "notes/core/subject_files.h"
#include "notes/core/subject_loading.h"
#include "platform/asker.h"
#include "tests/support/damage_ignored.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vlm;
using namespace vlm::notes;
using vlm::test::TempFolder;

namespace {

// Builds a subject node with an empty key at the given level; the third field is the kind, and the
// tests read kind 1 as a subject and 0 as a card.
_Memhold subject(int level, const char* text) { return {"", level, 1, text}; }

// Members are initialised in declaration order, so rows is built before tree binds to it, and tree
// before cards binds to it; reordering the fields would hand each one an unconstructed object.
struct Tree {
    explicit Tree(const std::vector<_Memhold>& nodes) {
        // The nodes are serialised with the standard key length and loaded, then fully expanded so
        // that every node has a row for focusNode to find.
        tree.LoadTreeBytes(vlm::WriteTreeNodes(nodes, vlm::kTreeKeyLength), true, "tree");
        tree.ExpandAll();
    }
    // Scans the rows for the one that shows the given node index, then makes it the only selected
    // row and the focused row, because the card code works from both. FAIL() here ends only this
    // helper, not the calling test.
    void focusNode(int node) {
        for (int r = 0; r < rows.Count(); ++r)
            if (tree.NodeOf(r) == node) {
                rows.SelectOnly(r);
                rows.SetFocus(r);
                return;
            }
        FAIL() << "no row shows node " << node;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& n : tree.nodes()) out.push_back(n.text);
        return out;
    }
    vlm::controls::ListRows rows;
    controls::TreeData tree{rows, vlm::test::damageIgnored()};
    SubjectCards cards{tree, controls::internalError};
};

// Every entry's path is folder/entry-number, and the backup and the write-state steps always
// succeed, so a save fails only if the tree refuses it.
SafeWriteSteps plainSteps(const std::string& folder) {
    SafeWriteSteps s;
    s.path = [folder](int entry) { return folder + "/" + std::to_string(entry); };
    s.backup = [](const std::string&) { return true; };
    s.setWriteState = [](int, bool) {};
    s.write = [](const std::string& path, const std::string& bytes) {
        vlm::test::writeFile(path, bytes);
        return true;
    };
    return s;
}

}  // namespace

// Trace of the expected key: "b", then book 12 in 6 digits, position 345 in 7, part 1 in 1, start
// 10 in 7 and end 20 in 7, which makes 29 characters.
TEST(SubjectCards, TheKeyHoldsTheFieldsAndOverWideValuesAreRefused) {
    ScriptedAsker asker;
    ScopedAsker scope(asker);
    Tree t({subject(1, "Subjects")});
    t.focusNode(0);
    // AddCard returns the number of cards filed. The focused root receives the card as its level-2
    // child.
    ASSERT_EQ(t.cards.AddCard(12, 345, 1, 10, 20, "reference"), 1);
    ASSERT_EQ(t.tree.NodeCount(), 2);
    EXPECT_EQ(t.tree.nodes()[1].key, "b0000120000345100000100000020");
    EXPECT_EQ(t.tree.nodes()[1].level, 2);
    EXPECT_EQ(t.tree.nodes()[1].kind, 0);
    EXPECT_EQ(t.tree.nodes()[1].text, "reference");
    EXPECT_TRUE(asker.asked().empty());

    struct Wide {
        int book, position, part, start, end;
    };
    // Each row overflows one field of that layout: book 1000000 needs 7 digits against 6,
    // position, start and end 10000000 need 8 against 7, part 10 needs 2 against 1, and the last
    // row has a negative book.
    const Wide refused[] = {
        {1000000, 0, 0, 0, 1}, {1, 10000000, 0, 0, 1}, {1, 0, 10, 0, 1}, {1, 0, 0, 10000000, 1}, {1, 0, 0, 0, 10000000},
        {-1, 0, 0, 0, 1},
    };
    for (const Wide& w : refused) {
        EXPECT_EQ(t.cards.AddCard(w.book, w.position, w.part, w.start, w.end, "x"), 0) << w.book << " " << w.position;
        EXPECT_EQ(t.tree.NodeCount(), 2) << "nothing filed";
    }
    // A filed card asks nothing, but each refused one shows exactly one message.
    EXPECT_EQ(asker.asked().size(), std::size(refused)) << "each refusal is reported";
}

TEST(SubjectCards, CardsGoAfterTheSubjectsCardsAndBeforeItsChildSubjects) {
    TempFolder dir;
    Tree t({subject(1, "Subjects"), subject(2, "Child")});
    t.focusNode(0);
    // The second card goes after the first, not straight under the subject, and both go ahead of
    // the existing child subject.
    ASSERT_EQ(t.cards.AddCard(1, 0, 0, 0, 5, "first"), 1);
    ASSERT_EQ(t.cards.AddCard(1, 0, 0, 6, 9, "second"), 1);
    EXPECT_EQ(t.texts(), (std::vector<std::string>{"Subjects", "first", "second", "Child"}));
    // m_selectedCards holds node indexes, so 1 and 2 are the two new cards.
    EXPECT_EQ(t.cards.m_selectedCards, (std::vector<int>{1, 2})) << "new cards show as selected";
    EXPECT_EQ(t.cards.SelectedCardKeys().size(), 2u);

    // Saved and read again, as at the next start.
    const SafeWriteSteps steps = plainSteps(dir.path());
    // A fresh TreeData is loaded from the same entry paths the save wrote, so the test compares
    // the texts and keys that actually reached disk.
    ASSERT_TRUE(saveSubjectFiles(steps, t.tree));
    vlm::controls::ListRows rows;
    controls::TreeData again(rows, vlm::test::damageIgnored());
    LoadSubjects(again, steps.path(kSubjectTreeEntry), steps.path(kSubjectStateEntry), "Subjects");
    std::vector<std::string> texts;
    for (const auto& n : again.nodes()) texts.push_back(n.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Subjects", "first", "second", "Child"}));
    EXPECT_EQ(again.nodes()[1].key, t.tree.nodes()[1].key);
}

// Each case sets the ask option, the callback's answer and the remembered title "before", then
// checks the filed text and the title that is kept afterwards.
TEST(SubjectCards, TheTitleQuestion) {
    struct Case {
        const char* what;
        bool ask;
        std::optional<std::string> answer;
        int result;
        std::string text;
        std::string lastTitle;
    };
    const Case cases[] = {
        {"option off: the reference alone", false, "unused", 1, "ref", "before"},
        {"a title", true, "Title", 1, "Title\r\nref", "Title"},
        {"an empty title: the reference, and the remembered title emptied", true, "", 1, "ref", ""},
        {"cancelled: nothing filed, the title kept", true, std::nullopt, 0, "", "before"},
    };
    for (const Case& c : cases) {
        Tree t({subject(1, "Subjects")});
        t.focusNode(0);
        // The option is read through the pointer m_pAskTitleOption, so this local must outlive the
        // AddCard call below; it does, because it lives for the whole loop body.
        std::int32_t option = c.ask ? 1 : 0;
        t.cards.m_pAskTitleOption = &option;
        t.cards.m_strLastTitle = "before";
        std::string offered;
        // The callback records the title it was offered and returns the case's answer;
        // std::nullopt stands for a cancelled question.
        t.cards.m_askTitle = [&](const std::string& last) {
            offered = last;
            return c.answer;
        };
        EXPECT_EQ(t.cards.AddCard(1, 0, 0, 0, 3, "ref"), c.result) << c.what;
        EXPECT_EQ(t.tree.NodeCount(), 1 + c.result) << c.what;
        // A non-empty title is put before the reference, separated by "\r\n".
        if (c.result) EXPECT_EQ(t.tree.nodes()[1].text, c.text) << c.what;
        EXPECT_EQ(t.cards.m_strLastTitle, c.lastTitle) << c.what;
        if (c.ask) EXPECT_EQ(offered, "before") << c.what;
    }
}

TEST(SubjectCards, TheFilterChoosesFromTheFocusedAndSelectedRows) {
    ScriptedAsker asker;
    ScopedAsker scope(asker);
    Tree t({subject(1, "Subjects"), subject(2, "A"), subject(3, "A1")});
    t.focusNode(1);
    // Card "a" is inserted right after A at node 2, which pushes A1 to node 3.
    ASSERT_EQ(t.cards.AddCard(1, 0, 0, 0, 3, "a"), 1);
    t.focusNode(3);  // A1, after the card went in
    ASSERT_EQ(t.cards.AddCard(1, 0, 0, 4, 8, "a1"), 1);
    ASSERT_EQ(t.texts(), (std::vector<std::string>{"Subjects", "A", "a", "A1", "a1"}));

    t.focusNode(1);
    // The second field widens the choice: 0 takes only the cards directly under A (node 2), and 1
    // also takes the cards of A's child subjects (node 4).
    EXPECT_TRUE(t.cards.SelectCards({kCardsOfSubject, 0}));
    EXPECT_EQ(t.cards.m_selectedCards, (std::vector<int>{2}));
    EXPECT_TRUE(t.cards.SelectCards({kCardsOfSubject, 1}));
    EXPECT_EQ(t.cards.m_selectedCards, (std::vector<int>{2, 4}));
    t.focusNode(4);  // a card stands for its subject
    EXPECT_TRUE(t.cards.SelectCards({kCardsOfRows, 0}));
    EXPECT_EQ(t.cards.m_selectedCards, (std::vector<int>{4}));
    // kCardsAll takes every card, whatever row has the focus.
    EXPECT_TRUE(t.cards.SelectCards({kCardsAll, 0}));
    EXPECT_EQ(t.cards.m_selectedCards, (std::vector<int>{2, 4}));
    EXPECT_TRUE(t.cards.SelectCards({7, 0})) << "an unknown mode leaves the cards";
    EXPECT_EQ(t.cards.m_selectedCards, (std::vector<int>{2, 4}));

    t.rows.Clear();  // no row: no current subject
    // With no current subject, SelectCards returns false, clears the selection and reports the
    // error once.
    EXPECT_FALSE(t.cards.SelectCards({kCardsOfSubject, 1}));
    EXPECT_TRUE(t.cards.m_selectedCards.empty());
    EXPECT_EQ(asker.asked().size(), 1u) << "the internal error is shown";
}

// Three starts share one folder: no tree file, a valid file whose root has another name, and a
// damaged file.
TEST(SubjectLoading, FirstStartDamagedFileAndTheRootsName) {
    TempFolder dir;
    const std::string treePath = dir.file("90"), statePath = dir.file("91");
    {
        vlm::controls::ListRows rows;
        controls::TreeData tree(rows, vlm::test::damageIgnored());
        LoadSubjects(tree, treePath, statePath, "Subjects");
        // With no file present, a root of kind 1 is created, shown in one row and focused.
        ASSERT_EQ(tree.NodeCount(), 1) << "first start: the root alone";
        EXPECT_EQ(tree.nodes()[0].text, "Subjects");
        EXPECT_EQ(tree.nodes()[0].kind, 1);
        ASSERT_EQ(rows.Count(), 1);
        EXPECT_EQ(rows.Text(0, controls::kTreeText), "Subjects");
        EXPECT_EQ(rows.FocusedRow(), 0);
    }
    {
        // The file is written with a key length of 29, and its root text is replaced at load by
        // the name that is passed in.
        vlm::test::writeFile(treePath, vlm::WriteTreeNodes({subject(1, "Old name"), subject(2, "A")}, 29));
        vlm::controls::ListRows rows;
        controls::TreeData tree(rows, vlm::test::damageIgnored());
        LoadSubjects(tree, treePath, statePath, "الموضوعات");
        ASSERT_EQ(tree.NodeCount(), 2);
        EXPECT_EQ(tree.nodes()[0].text, "الموضوعات") << "the root in the current language";
        EXPECT_EQ(rows.Text(0, controls::kTreeText), "الموضوعات");
    }
    {
        ScriptedAsker asker;
        ScopedAsker scope(asker);
        const std::string damaged = std::string("\xff\xff\xff\x7f", 4) + "short";
        vlm::test::writeFile(treePath, damaged);
        vlm::controls::ListRows rows;
        controls::TreeData tree(rows, vlm::test::damageIgnored());
        LoadSubjects(tree, treePath, statePath, "Subjects");
        // A damaged file yields an empty tree marked as refused, rather than a fresh root.
        EXPECT_EQ(tree.NodeCount(), 0) << "no root made over a damaged file";
        EXPECT_TRUE(tree.LoadRefused());
        EXPECT_EQ(vlm::test::readFile(treePath), damaged) << "the damaged file stays as it is";
        // A refused load also refuses the next save, so the damaged file is not overwritten by an
        // empty tree.
        EXPECT_FALSE(saveSubjectFiles(plainSteps(dir.path()), tree));
    }
}
