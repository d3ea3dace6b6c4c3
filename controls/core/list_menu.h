#pragma once
// The context menu of a report list or tree, built from the menu-string
// entries that follow the entry of command 1600 and from the list's 22 flags.
#include "controls/core/control_services.h"

#include <array>
#include <string>
#include <vector>

namespace vlm::controls {

constexpr int kMenuFlagCount = 22;
constexpr int kFirstListCommand = 1600;

struct ListMenuItem {
    int commandId = 0;
    std::string text;                  // program code, '&' before the mnemonic
    std::vector<ListMenuItem> submenu; // a "Popup" entry with its "Nested" entries
    bool isSubmenu = false;
};

// Flag k enables entry k counted from the entry of command 1600. An entry
// whose text begins with "Popup" opens a submenu of the following "Nested"
// entries whose own flags are set.
std::vector<ListMenuItem> BuildListMenu(const std::array<int, kMenuFlagCount>& flags,
                                        const std::vector<MenuStringEntry>& entries);

// The position of the first item whose mnemonic (the character after its
// first "&") is c, or -1.
int MenuItemForChar(const std::vector<ListMenuItem>& items, char c, bool englishInterface);

}  // namespace vlm::controls
