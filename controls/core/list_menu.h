#pragma once
// The context menu of a report list, tree or formatted text control. Flag k
// of the control offers entry k; the entry's command and kind are the kit's
// own (one table below), its label the menu-string text of that command, so
// the label shown is always the label of the command that runs.
#include "controls/core/control_services.h"

#include <array>
#include <string>
#include <vector>

namespace vlm::controls {

constexpr int kMenuFlagCount = 22;
constexpr int kFirstListCommand = 1600;
constexpr int kMenuSeparatorId = 20000;

enum class ListMenuKind { Command, Separator, Popup, Nested };

struct ListMenuEntry {
    int commandId;      // kMenuSeparatorId for a separator
    ListMenuKind kind;
    const char* key;    // the key that runs it, as the menu strings show it; "" none
};

// Entry k of every kit context menu, in menu order: flag k offers it.
const std::array<ListMenuEntry, kMenuFlagCount>& listMenuEntries();
// The command of flag k (0 for a separator or a submenu title).
int listMenuCommand(int flag);

struct ListMenuItem {
    int commandId = 0;
    std::string text;                  // program code, '&' before the mnemonic
    std::vector<ListMenuItem> submenu; // a "Popup" entry with its "Nested" entries
    bool isSubmenu = false;
    bool IsSeparator() const { return commandId == kMenuSeparatorId && !isSubmenu; }
};

// The items the set flags offer, each labelled with the menu-string text of
// its command (entries carries those texts; a command without one is left
// out). The Popup entry opens a submenu of the following Nested entries whose
// flags are set; a Nested entry whose Popup flag is off is an ordinary item.
// Separators never lead, trail or follow one another.
std::vector<ListMenuItem> BuildListMenu(const std::array<int, kMenuFlagCount>& flags,
                                        const std::vector<MenuStringEntry>& entries);

// The position of the first item whose mnemonic (the character after its
// first "&") is c, or -1.
int MenuItemForChar(const std::vector<ListMenuItem>& items, char c, bool englishInterface);

}  // namespace vlm::controls
