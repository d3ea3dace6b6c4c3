#pragma once
// The nine tool bars of the main window: their buttons, drop-down buttons,
// titles, picture resources by icon size, and where they go on a first start.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vlm::frame {

inline constexpr int kToolBars = 9;
inline constexpr int kFirstToolBarId = 20101;  // bar i has id 20101 + 100 * i

struct ToolBarButtons {
    const char* englishTitle;  // without Middle-East support
    std::vector<int> buttons;  // command ids, in button order
};
const std::array<ToolBarButtons, kToolBars>& toolBarButtons();

struct DropDownButton {
    int bar;
    int button;
    int menu;  // menu resource whose commands the arrow opens
};
// In the order they are added.
const std::vector<DropDownButton>& toolBarDropDowns();
// The commands of a drop-down menu resource; empty for an unknown one.
std::vector<int> dropDownMenuCommands(int menu);

struct ToolBarPictures {
    int buttonSize;       // 16, 24, 32 or 48 pixels
    int toolBarBase;      // button layout resource of bar 0
    int bitmapBase;       // picture strip of bar 0
};
// Icon sizes 0..3; anything else is size 0.
ToolBarPictures toolBarPictures(int iconSize);

// A menu group's title as a bar title: every "Bar" and every '&' removed.
std::string barTitleFromMenuTitle(std::string title);

// The first start's docking order: Study, Search, Card, Scientism Tools,
// Options, Window, Help, My Library, Pictures.
const std::array<int, kToolBars>& firstStartDockOrder();

// Rows of bars, left to right, for a frame whose client is frameWidth pixels
// wide: a bar goes right of the one before it while the row has room for its
// buttons (each button size + 9 pixels, and 50 more), else it starts a row.
// barWidth(i) is bar i's laid-out width.
std::vector<std::vector<int>> firstStartRows(int frameWidth, int buttonSize, const std::function<int(int)>& barWidth);

}  // namespace vlm::frame
