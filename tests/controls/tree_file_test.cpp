/*
 * Checks the binary node file and the state file. A node file is a little-endian u32 count
 * followed by, for each node, a 29-byte zero-padded key, then u32 level, u32 kind, u32 text length
 * and the text bytes. TreeData loads these files into ListRows rows and saves them back, and the
 * tests require byte-exact round trips. They also check that a damaged file is reported once by
 * path, loads no nodes and is never overwritten. A state file is a run of u32 values read by
 * ReadTreeState; it records the focus, the selection and the expanded rows, which ApplyState and
 * LoadState put back on the rows.
 */
#include "platform/le_bytes.h"
#include "app/core/tree_file.h"
#include "controls/core/tree_data.h"
#include "platform/asker.h"
#include "tests/controls/tree_test_fixture.h"
#include "tests/support/damage_ignored.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlm::controls;
using vlm::ReadTreeState;
using vlm::TreeState;
using vlm::WriteTreeNodes;
using vlm::WriteTreeState;
using vlm::kTreeKeyLength;

namespace {

// The tests build every node file with the same key length, kTreeKeyLength.
std::string nodeFileOf(const std::vector<_Memhold>& nodes) { return WriteTreeNodes(nodes, kTreeKeyLength); }

}  // namespace

// One node takes 4 (count) + 29 (key) + 12 (level, kind, length) + 3 (text) = 48 bytes. That puts
// the level at offset 33, the kind at 37, the length at 41 and the text at 45.
TEST(TreeFile, NodeRecordLayout) {
    const std::string bytes = nodeFileOf({{"ab", 1, 1, "xyz"}});
    ASSERT_EQ(bytes.size(), 4u + 29 + 12 + 3);
    EXPECT_EQ(vlm::LeReader(bytes).u32(), 1u);
    EXPECT_EQ(bytes.substr(4, 29), std::string("ab") + std::string(27, '\0'));
    EXPECT_EQ(vlm::LeReader(bytes, 33).u32(), 1u);  // level
    EXPECT_EQ(vlm::LeReader(bytes, 37).u32(), 1u);  // kind
    EXPECT_EQ(vlm::LeReader(bytes, 41).u32(), 3u);  // text length
    EXPECT_EQ(bytes.substr(45), "xyz");
}

TEST(TreeFile, NodeAndStateFilesRoundTripByteExact) {
    vlm::test::TempFolder folder;
    const std::string nodePath = folder.file("subjects"), statePath = folder.file("subjects_state");
    const std::string original = nodeFileOf(vlm::test::sampleTreeNodes());
    vlm::test::writeFile(nodePath, original);

    ListRows rows(kTreeColumnCount);
    TreeData tree(rows, vlm::test::damageIgnored());
    ASSERT_TRUE(tree.LoadTree(nodePath, true, true));
    // The tree loads collapsed, showing only the root row.
    ASSERT_EQ(rows.Count(), 1);
    // Expand root, Fiqh and Prayer; select two rows; focus one.
    tree.ExpandRow(0);
    tree.ExpandRow(1);
    // With Fiqh open, the rows are Root 0, Fiqh 1, card a 2, card b 3, Prayer 4, card c 5 and
    // Aqaed 6; row 4 is Prayer.
    tree.ExpandRow(4);
    rows.SetSelected(2, true);
    rows.SetSelected(5, true);
    rows.SetFocus(5);
    ASSERT_TRUE(tree.SaveTree(folder.file("copy")));
    ASSERT_TRUE(tree.SaveState(statePath));
    EXPECT_EQ(vlm::test::readFile(folder.file("copy")), original);
    const std::string state = vlm::test::readFile(statePath);

    ListRows rows2(kTreeColumnCount);
    TreeData again(rows2, vlm::test::damageIgnored());
    ASSERT_TRUE(again.LoadTree(folder.file("copy"), true, true));
    // LoadState returns the restored focused row, 5.
    EXPECT_EQ(again.LoadState(statePath), 5);
    EXPECT_EQ(rows2.Count(), rows.Count());
    EXPECT_EQ(rows2.SelectedRows(), (std::vector<int>{2, 5}));
    ASSERT_TRUE(again.SaveState(folder.file("state2")));
    EXPECT_EQ(vlm::test::readFile(folder.file("state2")), state);
    EXPECT_EQ(again.TreeBytes(), original);
}

// With nothing expanded and row 0 selected, the state is three u32 values, 12 bytes.
TEST(TreeFile, StateOfCollapsedTreeHoldsOnlyFocusAndSelection) {
    ListRows rows(kTreeColumnCount);
    TreeData tree(rows, vlm::test::damageIgnored());
    ASSERT_EQ(tree.LoadTreeBytes(nodeFileOf(vlm::test::sampleTreeNodes()), true, "tree"), std::nullopt);
    rows.SetSelected(0, true);
    const std::string state = WriteTreeState(tree.CurrentState());
    EXPECT_EQ(state.size(), 12u);
}

// Only the first root's subtree is shown: after expanding A, the rows are A and a; B and its child
// never appear.
TEST(TreeFile, SecondRootIsNeverShown) {
    ListRows rows(kTreeColumnCount);
    TreeData tree(rows, vlm::test::damageIgnored());
    ASSERT_EQ(tree.LoadTreeBytes(nodeFileOf({{"", 1, 1, "A"}, {"", 2, 0, "a"}, {"", 1, 1, "B"}, {"", 2, 0, "b"}}), true, "tree"), std::nullopt);
    tree.ExpandRow(0);
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Text(1, kTreeText), "a");
}

// hugeCount sets the top byte of the little-endian count. Byte 44 (4 + 29 + 8 + 3) is the top byte
// of the first text length, and 0xFF there makes it negative. Byte 42 set to 0x10 adds 4096 to
// that length.
TEST(TreeFile, DamagedNodeFilesAreRefusedAndLeftUntouched) {
    const std::string good = nodeFileOf(vlm::test::sampleTreeNodes());
    std::string hugeCount = good;
    hugeCount[3] = '\x7F';
    std::string negativeLength = good;
    negativeLength[4 + 29 + 8 + 3] = '\xFF';  // first node's text length
    std::string longLength = good;
    longLength[4 + 29 + 8 + 1] = '\x10';
    std::string badLevel = nodeFileOf({{"", 1, 1, "Root"}, {"", 3, 0, "too deep"}});
    std::string zeroLevel = nodeFileOf({{"", 0, 1, "Root"}});
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated in the count", good.substr(0, 2)},
        {"truncated in a key", good.substr(0, 20)},
        {"truncated in a text", good.substr(0, good.size() - 1)},
        {"count beyond the file", hugeCount},
        {"negative text length", negativeLength},
        {"text length beyond the file", longLength},
        {"level jumps two deeper", badLevel},
        {"first node not a root", zeroLevel},
        {"bytes after the last node", good + "x"},
    };
    // Every case must fail to load and keep no nodes. It must ask exactly one message naming the
    // path, and it must refuse both saves.
    for (const Case& c : cases) {
        vlm::test::TempFolder folder;
        const std::string path = folder.file("tree");
        vlm::test::writeFile(path, c.bytes);
        vlm::ScriptedAsker asker;
        vlm::ScopedAsker scope(asker);
        ListRows rows(kTreeColumnCount);
        TreeData tree(rows, vlm::test::damageIgnored());
        EXPECT_FALSE(tree.LoadTree(path, true, true)) << c.name;
        EXPECT_EQ(tree.NodeCount(), 0) << c.name;
        ASSERT_EQ(asker.asked().size(), 1u) << c.name;
        EXPECT_NE(asker.asked()[0].body.find(path), std::string::npos) << c.name;
        // Nothing is written over the damaged file.
        EXPECT_FALSE(tree.SaveTree(path)) << c.name;
        EXPECT_FALSE(tree.SaveState(path)) << c.name;
        EXPECT_EQ(vlm::test::readFile(path), c.bytes) << c.name;
    }
}

TEST(TreeFile, StateFileChecks) {
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
    };
    std::string twoSelected;
    // Six u32 values that must be accepted and written back byte for byte.
    for (std::uint32_t v : {3u, 2u, 1u, 3u, 0u, 1u}) vlm::appendU32(twoSelected, v);
    std::string countTooBig;
    // The count claims 5 entries, but only one value follows.
    for (std::uint32_t v : {0u, 5u, 1u}) vlm::appendU32(countTooBig, v);
    const Case cases[] = {
        {"empty", "", true},
        {"selection and expansions", twoSelected, true},
        {"count beyond the file", countTooBig, false},
        {"odd size", twoSelected.substr(0, 10), false},
        {"negative count", std::string("\0\0\0\0\xFF\xFF\xFF\xFF", 8), false},
    };
    for (const Case& c : cases) {
        TreeState state;
        // The result tests false when the bytes are accepted, hence the negation.
        EXPECT_EQ(!ReadTreeState(c.bytes, state, "state"), c.ok) << c.name;
        // Only accepted, non-empty inputs are written back and compared.
        if (c.ok && !c.bytes.empty()) {
            EXPECT_EQ(WriteTreeState(state), c.bytes) << c.name;
        }
    }
}

// Focus 40, selections -3 and 90, and expansions 99 and -1 lie outside the tree and are skipped.
// Only the expansions of rows 0 and 1 are applied.
TEST(TreeFile, StateRowsOutsideTheTreeAreSkipped) {
    ListRows rows(kTreeColumnCount);
    TreeData tree(rows, vlm::test::damageIgnored());
    ASSERT_EQ(tree.LoadTreeBytes(nodeFileOf(vlm::test::sampleTreeNodes()), true, "tree"), std::nullopt);
    TreeState state;
    state.focusedRow = 40;
    state.selectedRows = {-3, 90};
    state.expandedRows = {0, 99, -1, 1};
    tree.ApplyState(state);
    EXPECT_EQ(rows.Count(), 6);  // root, Fiqh (expanded: 3 children), Aqaed
    EXPECT_EQ(rows.SelectedCount(), 0);
}

// The state's count is 16, but no values follow it.
TEST(TreeFile, DamagedStateFileIsReportedAndTheNodesStaySavable) {
    vlm::test::TempFolder folder;
    const std::string nodes = nodeFileOf(vlm::test::sampleTreeNodes());
    const std::string damaged("\0\0\0\0\x10\0\0\0", 8);
    vlm::test::writeFile(folder.file("tree"), nodes);
    vlm::test::writeFile(folder.file("state"), damaged);
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope(asker);
    ListRows rows(kTreeColumnCount);
    std::vector<std::string> reported;
    TreeData tree(rows, [&](const std::string& path) { reported.push_back(path); });
    ASSERT_TRUE(tree.LoadTree(folder.file("tree"), true, true));
    // LoadState returns 0 and leaves only the root row showing.
    EXPECT_EQ(tree.LoadState(folder.file("state")), 0);
    ASSERT_EQ(asker.asked().size(), 1u);
    EXPECT_NE(asker.asked()[0].body.find(folder.file("state")), std::string::npos);
    // Its backup from an earlier run is the last good copy: the owner is told.
    EXPECT_EQ(reported, std::vector<std::string>{folder.file("state")});
    EXPECT_EQ(vlm::test::readFile(folder.file("state")), damaged);
    EXPECT_EQ(rows.Count(), 1);
    // The damaged state doesn't block saving the nodes, and the saved bytes match the originals.
    EXPECT_TRUE(tree.SaveTree(folder.file("tree")));
    EXPECT_EQ(vlm::test::readFile(folder.file("tree")), nodes);
}
