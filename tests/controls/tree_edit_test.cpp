/*
 * Exercises TreeData on a bare ListRows, with no widget, using the sample outline fully expanded.
 * Every edit acts on the row that is both focused and selected, which the fixture's focus helper
 * sets. Paste, Delete and Insert return the number of the message they asked, or 0 when none was
 * asked. The asker records each number in order. After each edit, the tests compare outline(),
 * which prints each node as level stars followed by its text, with the outline they expect.
 */
#include "controls/core/control_services.h"
#include "tests/support/damage_ignored.h"
#include "tests/support/test_kit_host.h"
#include "controls/core/tree_data.h"
#include "platform/asker.h"
#include "tests/controls/tree_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlm::controls;
using vlm::TreeNodesConsistent;
using vlm::WriteTreeNodes;
using vlm::kTreeKeyLength;

namespace {

// rows is declared before data because data is built on it, and members are built in declaration
// order.
struct Tree {
    ListRows rows{kTreeColumnCount};
    TreeData data{rows, vlm::test::damageIgnored()};
    Tree() {
        EXPECT_EQ(data.LoadTreeBytes(WriteTreeNodes(vlm::test::sampleTreeNodes(), kTreeKeyLength), true, "tree"), std::nullopt);
        data.ExpandAll();  // from the root: every row
    }
    // Returns the first row whose text matches, or -1 when no visible row has that text.
    int rowOf(const std::string& text) const {
        for (int r = 0; r < rows.Count(); ++r)
            if (rows.Text(r, kTreeText) == text) return r;
        return -1;
    }
    void focus(const std::string& text) {
        rows.SelectOnly(rowOf(text));
        rows.SetFocus(rowOf(text));
    }
    std::vector<std::string> outline() const {
        std::vector<std::string> out;
        for (const _Memhold& n : data.nodes()) out.push_back(std::string(static_cast<std::size_t>(n.level), '*') + n.text);
        return out;
    }
};

}  // namespace

// With every node expanded, all 8 nodes are rows; "-" marks an open node and "." marks a leaf.
TEST(TreeEdit, ExpandAllFromRootShowsEveryNode) {
    Tree t;
    EXPECT_EQ(t.rows.Count(), 8);
    EXPECT_EQ(t.data.SignOf(0), "-");
    EXPECT_EQ(t.data.SignOf(t.rowOf("card a")), ".");
}

// Each refusal returns its message number, asks it exactly once and leaves the outline as it was.
// The cut survives only when there is no target row.
TEST(TreeEdit, PasteRefusals) {
    struct Case {
        const char* name;
        const char* copied;
        const char* target;  // nullptr: no focused-and-selected row
        int message;
        bool cutModeAfter;
    };
    const Case cases[] = {
        {"no target", "Prayer", nullptr, 30, true},
        {"onto a collected node", "Fiqh", "Prayer", 31, false},
        {"onto a card", "Prayer", "card d", 32, false},
    };
    for (const Case& c : cases) {
        Tree t;
        t.focus(c.copied);
        t.data.Cut();
        if (c.target) t.focus(c.target);
        else t.rows.ClearSelection();
        const std::vector<std::string> before = t.outline();
        vlm::ScriptedAsker asker;
        vlm::ScopedAsker scope(asker);
        EXPECT_EQ(t.data.Paste(), c.message) << c.name;
        EXPECT_EQ(asker.askedNumbers(), std::vector<int>{c.message}) << c.name;
        EXPECT_EQ(t.data.m_nCutMode != 0, c.cutModeAfter) << c.name;
        EXPECT_EQ(t.outline(), before) << c.name;
    }
}

// A copy keeps the source in place. The pasted Prayer clashes with the Prayer already in Fiqh, so
// it is renamed Prayer_1 without a question. It goes after Fiqh's cards and before its existing
// sub-subject.
TEST(TreeEdit, CopiedSubjectGoesAfterCardsBeforeSubSubjectsWithRename) {
    Tree t;
    // A second "Prayer" pasted into Fiqh clashes with the one there.
    t.focus("Prayer");
    t.data.Copy();
    t.focus("Fiqh");
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope(asker);
    EXPECT_EQ(t.data.Paste(), 0);
    EXPECT_TRUE(asker.asked().empty());
    EXPECT_EQ(t.outline(), (std::vector<std::string>{"*Root", "**Fiqh", "***card a", "***card b", "***Prayer_1",
                                                     "****card c", "***Prayer", "****card c", "**Aqaed", "***card d"}));
    std::string why;
    EXPECT_TRUE(TreeNodesConsistent(t.data.nodes(), &why)) << why;
}

// The cut subtree lands after Aqaed's card, keeps its name, and the focus stays on the target.
TEST(TreeEdit, CutAndPasteMovesSubtreeWithoutRename) {
    Tree t;
    t.focus("Prayer");
    t.data.Cut();
    t.focus("Aqaed");
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope(asker);
    EXPECT_EQ(t.data.Paste(), 0);
    EXPECT_EQ(t.outline(), (std::vector<std::string>{"*Root", "**Fiqh", "***card a", "***card b", "**Aqaed",
                                                     "***card d", "***Prayer", "****card c"}));
    EXPECT_EQ(t.data.m_nCutMode, 0);
    EXPECT_EQ(t.rows.FocusedSelectedRow(), t.rowOf("Aqaed"));
    // Rows that were expanded stay expanded, by node.
    EXPECT_EQ(t.data.SignOf(t.rowOf("Fiqh")), "-");
}

// Prayer keeps its name and also its place at index 4, after Fiqh's two cards.
TEST(TreeEdit, CutPasteOfSubjectIntoItsParentSiblingKeepsItsOwnName) {
    Tree t;
    // Moving Prayer within Fiqh: the source is not a clash for itself.
    t.focus("Prayer");
    t.data.Cut();
    t.focus("Fiqh");
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope(asker);
    EXPECT_EQ(t.data.Paste(), 0);
    EXPECT_EQ(t.outline()[4], "***Prayer");
}

// Even with a Yes waiting, Delete on the root returns 0 and asks nothing that removes a node.
TEST(TreeEdit, RootIsNeverCollectedRenamedOrDeleted) {
    Tree t;
    t.focus("Root");
    t.data.Copy();
    EXPECT_TRUE(t.data.m_collectedNodes.empty());
    EXPECT_FALSE(t.data.Rename("New"));
    vlm::ScriptedAsker asker({vlm::kYes});
    vlm::ScopedAsker scope(asker);
    EXPECT_EQ(t.data.Delete(), 0);
    EXPECT_EQ(t.data.NodeCount(), 8);
}

// The host is shared, so it is reset before this test counts its remarked cards and after it.
TEST(TreeEdit, DeleteAsksThenRemovesSubtreeAndTellsTheFrame) {
    Tree t;
    vlm::test::TestKitHost& host = vlm::test::kitHost();
    host.reset();
    t.focus("Fiqh");
    {
        vlm::ScriptedAsker no({vlm::kNo});
        vlm::ScopedAsker scope(no);
        // The first attempt is answered No, so all 8 nodes stay.
        t.data.Delete();
        EXPECT_EQ(t.data.NodeCount(), 8);
    }
    t.focus("Fiqh");
    vlm::ScriptedAsker yes({vlm::kYes});
    vlm::ScopedAsker scope(yes);
    // Fiqh's subtree is 5 nodes (Fiqh, card a, card b, Prayer, card c), which leaves 3 nodes. The
    // focus moves to Aqaed, now row 1.
    EXPECT_EQ(t.data.Delete(), 28);
    EXPECT_EQ(yes.askedNumbers(), std::vector<int>{28});
    EXPECT_EQ(t.outline(), (std::vector<std::string>{"*Root", "**Aqaed", "***card d"}));
    EXPECT_EQ(t.rows.FocusedSelectedRow(), 1);
    EXPECT_EQ(host.remarkedCards, std::vector<bool>{true});
    host.reset();
}

// A card can't take a child, so the first Insert returns 33. The name Prayer clashes under Fiqh,
// so message 96 is asked and the callback runs once; it renames the new node Fasting and returns
// true.
TEST(TreeEdit, InsertChecksTargetAndNames) {
    Tree t;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope(asker);
    t.focus("card a");
    EXPECT_EQ(t.data.Insert("X", true, true, {}), 33);
    t.focus("Fiqh");
    int asked = 0;
    EXPECT_EQ(t.data.Insert("Prayer", true, true, [&](std::string& name) {
        ++asked;
        name = "Fasting";
        return true;
    }), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(asker.askedNumbers(), (std::vector<int>{33, 96}));
    // Index 6 follows Root, Fiqh, card a, card b, Prayer and card c.
    EXPECT_EQ(t.outline()[6], "***Fasting");  // last child of Fiqh
    EXPECT_EQ(t.data.SignOf(t.rowOf("Fiqh")), "-");
}

// With true the body holds the whole tree; with false it holds only the focused node's line,
// without Aqaed's card.
TEST(TreeEdit, ExportLines) {
    Tree t;
    EXPECT_EQ(t.data.ExportBody("Subjects", true),
              "Subjects\r\n*Root\r\n**Fiqh\r\n***card a\r\n***card b\r\n***Prayer\r\n****card c\r\n**Aqaed\r\n***card d\r\n");
    t.focus("Aqaed");
    EXPECT_EQ(t.data.ExportBody("Subjects", false), "Subjects\r\n**Aqaed\r\n");
}

TEST(TreeEdit, ExpandAllFromCollapsedRowExpandsDeeperRowsBelow) {
    ListRows rows(kTreeColumnCount);
    TreeData data(rows, vlm::test::damageIgnored());
    ASSERT_EQ(data.LoadTreeBytes(WriteTreeNodes(vlm::test::sampleTreeNodes(), kTreeKeyLength), true, "tree"), std::nullopt);
    data.ExpandRow(0);  // Root, Fiqh(+), Aqaed(+)
    rows.SelectOnly(1);
    rows.SetFocus(1);
    data.ExpandAll();
    // Fiqh's subtree opens, and Aqaed (level 2, not deeper than L = 2) stays shut.
    EXPECT_EQ(data.SignOf(1), "-");
    EXPECT_EQ(rows.Text(rows.Count() - 1, kTreeText), "Aqaed");
    EXPECT_EQ(data.SignOf(rows.Count() - 1), "+");
}

// The cut is of card d. InsertNode then places a new level-3 card at node index 2, which shifts
// the later nodes before the paste. card d still moves, ending after card c under Prayer.
TEST(TreeEdit, PasteAfterTheOwnerInsertedNodesMovesTheCutNodes) {
    Tree t;
    t.focus("card d");
    t.data.Cut();
    // The owner files a new card under Fiqh before the paste.
    t.focus("Fiqh");
    t.data.InsertNode({"", 3, 0, "new card"}, 2);
    t.focus("Prayer");
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope(asker);
    EXPECT_EQ(t.data.Paste(), 0);
    EXPECT_EQ(t.outline(), (std::vector<std::string>{"*Root", "**Fiqh", "***new card", "***card a", "***card b",
                                                     "***Prayer", "****card c", "****card d", "**Aqaed"}));
}
