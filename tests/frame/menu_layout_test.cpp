/*
 * Checks buildMainMenu, which lays the table's records out into groups by the header counts, and
 * buildContextMenu, which picks records by command. A record whose text begins with "Popup"
 * becomes a submenu holding the "Nested" records after it. Empty records and short tables are
 * handled as the cases show. The fixed context menus keep their lengths, and displayText strips
 * the prefixes from the shown text.
 */
#include "frame/core/menu_layout.h"

#include <gtest/gtest.h>

namespace {

// counts gives all nine group counts; groups left out of the initialiser count 0.
vlm::MenuStringTable tableOf(std::vector<std::pair<std::uint32_t, std::string>> records, std::array<std::uint32_t, 9> counts) {
    vlm::MenuStringTable t;
    for (auto& [id, text] : records) {
        MenuString m;
        m.id = id;
        m.text = text;
        t.records.push_back(m);
    }
    for (std::size_t g = 0; g < 9; ++g) t.groups[g].count = counts[g];
    return t;
}

TEST(MainMenu, PopupsTakeTheirNestedRecordsEvenBeyondTheGroupCount) {
    // Group 0 counts 2 but takes four records, because the popup's two nested records go into its
    // submenu; group 1 then starts at 20201.
    const auto t = tableOf({{20101, "&Open"},
                            {20102, "Popup&Recent"},
                            {20103, "Nested&One"},
                            {20104, "Nested&Two"},
                            {20201, "&Search"}},
                           {2, 1});
    const vlm::frame::MainMenuLayout m = buildMainMenu(t);
    ASSERT_EQ(m.groups[0].size(), 2u);
    EXPECT_TRUE(m.groups[0][1].popup);
    ASSERT_EQ(m.groups[0][1].submenu.size(), 2u);
    EXPECT_EQ(m.groups[0][1].submenu[1].id, 20104u);
    ASSERT_EQ(m.groups[1].size(), 1u);
    EXPECT_EQ(m.groups[1][0].id, 20201u) << "the next group starts after the nested records";
}

TEST(MainMenu, EmptyPopupAndEmptyRecords) {
    // A count of 5 over five records gives four items: 20199 with empty text is skipped, 20000
    // with empty text becomes a separator, and the empty popup gets no submenu.
    const auto t = tableOf({{20101, "Popup&Recent"}, {20102, "&Close"}, {20199, ""}, {20000, ""}, {20103, "E&xit"}}, {5});
    const vlm::frame::MainMenuLayout m = buildMainMenu(t);
    ASSERT_EQ(m.groups[0].size(), 4u);
    EXPECT_TRUE(m.groups[0][0].popup);
    EXPECT_TRUE(m.groups[0][0].submenu.empty());
    EXPECT_EQ(m.groups[0][1].id, 20102u) << "the record after an empty popup is still in the group";
    EXPECT_TRUE(m.groups[0][2].separator) << "an empty record is skipped, an empty 20000 is a separator";
    EXPECT_EQ(m.groups[0][3].id, 20103u);
}

TEST(MainMenu, HeadersCountingMoreThanTheTableStopAtItsEnd) {
    // The header counts ask for 450 records but the table has one, so group 0 gets one item and
    // the others none.
    const auto t = tableOf({{20101, "&Open"}}, {50, 50, 50, 50, 50, 50, 50, 50, 50});
    const vlm::frame::MainMenuLayout m = buildMainMenu(t);
    EXPECT_EQ(m.groups[0].size(), 1u);
    EXPECT_TRUE(m.groups[1].empty());
}

TEST(ContextMenus, ItemsByCommandSkippingThoseWithoutAText) {
    // Records 1 (a separator) and 5 (empty text) and an unknown command give
    // no item of their own; a separator in the list is kept.
    std::vector<std::pair<std::uint32_t, std::string>> records;
    // Ids 100 to 109, except index 1, which becomes 20000; index 5 (id 105) gets empty text.
    for (std::uint32_t i = 0; i < 10; ++i) records.push_back({i == 1 ? 20000u : 100 + i, i == 5 ? "" : "x"});
    // 105 (empty text) and 400 (no record) are dropped, 20000 stays a separator: three items.
    const auto items = buildContextMenu(tableOf(records, {}), {102, 20000, 109, 105, 400});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, 102u);
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].id, 109u);
    // The book views' menus keep the shape of their rows: 21, 15 and 7 entries.
    EXPECT_EQ(selectionMenuCommands().size(), 21u);
    EXPECT_EQ(noSelectionMenuCommands().size(), 15u);
    EXPECT_EQ(imageMenuCommands().size(), 7u);
    EXPECT_EQ(displayText("Popup&Recent"), "&Recent");
    EXPECT_EQ(displayText("Nested&One"), "&One");
}

}  // namespace
