#include "frame/core/tool_bar_layout.h"

namespace vlm::frame {

const std::array<ToolBarButtons, kToolBars>& toolBarButtons() {
    static const std::array<ToolBarButtons, kToolBars> bars{{
        {"Study", {20101, 20105, 20106, 20108, 20109, 20110}},
        {"Search", {20201, 20202, 20203, 20204, 20205, 20206, 20207, 20208, 20209, 20210}},
        {"Card", {20301, 20302, 20303, 20304, 20305, 20306, 20307}},
        {"Scientism Tools", {20401, 20402, 20407, 20425, 20409, 20412, 20416, 20419, 20420}},
        {"Window", {20501, 20502, 20503, 20504, 57650, 57651, 57652}},
        {"Options", {20601, 20602, 20603}},
        {"Help", {20701, 20702, 20703}},
        {"My Librarry", {20801, 20802, 20803, 20804}},
        {"Pictures", {20930, 20905, 20906, 20907, 20908, 20909, 20910, 20931, 20915, 20916, 20917, 20918,
                      20919, 20920, 20921, 20922, 20923, 20924, 20925, 20926, 20927, 20928, 20929}},
    }};
    return bars;
}

const std::vector<DropDownButton>& toolBarDropDowns() {
    static const std::vector<DropDownButton> dropDowns{
        {3, 20402, 1334}, {3, 20425, 1338}, {3, 20409, 1337}, {3, 20412, 1336},
        {3, 20416, 1335}, {8, 20930, 1339}, {8, 20931, 1340},
    };
    return dropDowns;
}

std::vector<int> dropDownMenuCommands(int menu) {
    switch (menu) {
    case 1334: return {20402, 20403, 20404, 20405, 20406, 20421, 20422, 20423};
    case 1335: return {20416, 20417, 20418};
    case 1336: return {20412, 20413, 20414};
    case 1337: return {20409, 20410};
    case 1338: return {20425, 20426, 20427};
    case 1339: return {20901, 20902, 20903, 20904};
    case 1340: return {20911, 20912, 20913, 20914};
    default: return {};
    }
}

ToolBarPictures toolBarPictures(int iconSize) {
    static constexpr int sizes[] = {16, 24, 32, 48};
    if (iconSize < 0 || iconSize > 3) iconSize = 0;
    return {sizes[iconSize], 3000 + 100 * iconSize, 4000 + 100 * iconSize};
}

std::string barTitleFromMenuTitle(std::string title) {
    for (std::size_t at; (at = title.find("Bar")) != std::string::npos;) title.erase(at, 3);
    std::erase(title, '&');
    return title;
}

const std::array<int, kToolBars>& firstStartDockOrder() {
    static const std::array<int, kToolBars> order{0, 1, 2, 3, 5, 4, 6, 7, 8};
    return order;
}

std::vector<std::vector<int>> firstStartRows(int frameWidth, int buttonSize, const std::function<int(int)>& barWidth) {
    std::vector<std::vector<int>> rows;
    int right = 0;
    for (const int bar : firstStartDockOrder()) {
        const int buttons = static_cast<int>(toolBarButtons()[static_cast<std::size_t>(bar)].buttons.size());
        const int needed = right + buttons * (buttonSize + 9) + 50;
        // The first bar of a row goes in whatever the width.
        if (rows.empty() || frameWidth < needed) {
            rows.push_back({bar});
            right = barWidth(bar);
        } else {
            rows.back().push_back(bar);
            right += barWidth(bar) + 1;
        }
    }
    return rows;
}

}  // namespace vlm::frame
