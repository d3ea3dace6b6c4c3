#pragma once
// The menus built from the menu-string table: the eight main-menu groups (a
// ninth, Pictures, stays out of the bar) with their submenus, and the three
// context menus of the book views by command.
#include "app/core/menu_strings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vlm::frame {

struct MenuItem {
    std::uint32_t id = 0;
    std::string text;  // as stored: "Popup" and "Nested" prefixes kept, '&' before the mnemonic
    bool separator = false;
    std::vector<MenuItem> submenu;  // a "Popup" record's "Nested" items
    bool popup = false;
};


struct MainMenuLayout {
    std::array<std::vector<MenuItem>, 9> groups;
    std::array<std::string, 9> titles;
    int popups = 0;
};

}  // namespace vlm::frame

constexpr int kMaxMenuPopups = 5;

vlm::frame::MainMenuLayout buildMainMenu(const vlm::MenuStringTable& table);

// The context menus of the book views, by command (kSeparatorId between
// groups): each item takes the text of its command's menu-string record, so
// the list menu's entries may be ordered as the kit needs.
const std::vector<std::uint32_t>& selectionMenuCommands();
const std::vector<std::uint32_t>& noSelectionMenuCommands();
const std::vector<std::uint32_t>& imageMenuCommands();

// Commands without a record with a text are left out.
std::vector<vlm::frame::MenuItem> buildContextMenu(const vlm::MenuStringTable& table, const std::vector<std::uint32_t>& commands);

// The text shown for an item: without the "Popup"/"Nested" prefix.
std::string displayText(const std::string& text);
