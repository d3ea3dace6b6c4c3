/*
 * Checks the pure layout rules of the frame's tool bars. These cover which button size and
 * resource bases an icon-size setting picks, and how bar titles come from menu titles. They also
 * check that each drop-down button sits on its bar and opens a non-empty command list, and how
 * bars break into rows on first start.
 */
#include "frame/core/tool_bar_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vlm::frame;

TEST(ToolBarLayout, IconSizesChooseButtonSizeAndResources) {
    struct Case {
        int iconSize, buttonSize, toolBarBase, bitmapBase;
    };
    // Sizes 0 to 3 step both bases by 100; 4 and -1 fall back to the size-0 values.
    for (const Case c : {Case{0, 16, 3000, 4000}, Case{1, 24, 3100, 4100}, Case{2, 32, 3200, 4200},
                         Case{3, 48, 3300, 4300}, Case{4, 16, 3000, 4000}, Case{-1, 16, 3000, 4000}}) {
        const auto p = toolBarPictures(c.iconSize);
        EXPECT_EQ(p.buttonSize, c.buttonSize) << c.iconSize;
        EXPECT_EQ(p.toolBarBase, c.toolBarBase) << c.iconSize;
        EXPECT_EQ(p.bitmapBase, c.bitmapBase) << c.iconSize;
    }
}

TEST(ToolBarLayout, MenuTitlesLoseBarAndMnemonics) {
    const std::pair<const char*, const char*> cases[] = {
        {"&Study", "Study"}, {"Search &Bar", "Search "}, {"Bar&Bar", ""}, {"&&", ""}, {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(barTitleFromMenuTitle(in), out) << in;
}

TEST(ToolBarLayout, DropDownsOpenTheCommandsOfTheirMenus) {
    for (const auto& d : toolBarDropDowns()) {
        const auto& buttons = toolBarButtons()[static_cast<std::size_t>(d.bar)].buttons;
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), d.button), buttons.end()) << d.button;
        EXPECT_FALSE(dropDownMenuCommands(d.menu).empty()) << d.menu;
    }
    EXPECT_TRUE(dropDownMenuCommands(1000).empty());
}

TEST(ToolBarLayout, FirstStartRowsFollowTheDockOrderAndBreakWhenFull) {
    // Each bar is 33 pixels per button, so widths follow the bars' button counts.
    const auto width = [](int bar) { return static_cast<int>(toolBarButtons()[static_cast<std::size_t>(bar)].buttons.size()) * 33; };
    // Bars 5 and 4 are swapped: rows follow this dock order, not the bar numbers.
    const std::vector<int> order{0, 1, 2, 3, 5, 4, 6, 7, 8};
    EXPECT_EQ(firstStartRows(5000, 24, width), std::vector<std::vector<int>>{order}) << "a wide frame: one row";

    // 600 pixels: Study (198) + Search (330 wide, needs 198 + 10 * 33 + 50 = 578) fit; Card does not.
    const auto rows = firstStartRows(600, 24, width);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<int>{0, 1}));
    EXPECT_EQ(rows[1].front(), 2) << "the first bar that does not fit starts the next row";
    std::vector<int> all;
    for (const auto& row : rows) all.insert(all.end(), row.begin(), row.end());
    EXPECT_EQ(all, order) << "rows keep the dock order";

    // At 10 pixels every bar gets its own row, nine in all.
    EXPECT_EQ(firstStartRows(10, 24, width).size(), 9u) << "too narrow for any two: a bar per row";
}
