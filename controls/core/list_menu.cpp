#include "controls/core/list_menu.h"

#include <cctype>

namespace vlm::controls {

namespace {

using K = ListMenuKind;

// The command ids are those the list's, the tree's and the text control's
// message maps carry out; the keys are those their key handlers test with
// the same flag.
constexpr std::array<ListMenuEntry, kMenuFlagCount> kEntries{{
    {1600, K::Command, "Ctrl+O"},          // 0 open (the owner's open command)
    {1601, K::Command, "Ctrl+E"},          // 1 expand all (trees)
    {1602, K::Command, "Ctrl+A"},          // 2 select all
    {1603, K::Command, "Ctrl+F"},          // 3 find
    {kMenuSeparatorId, K::Separator, ""},  // 4
    {1604, K::Popup, ""},                  // 5 the export submenu
    {1605, K::Nested, "Ctrl+K"},           // 6 save as text or HTML
    {1606, K::Nested, "Ctrl+P"},           // 7 print
    {kMenuSeparatorId, K::Separator, ""},  // 8
    {1607, K::Command, "Ctrl+X"},          // 9 cut
    {1608, K::Command, "Ctrl+C"},          // 10 copy
    {1609, K::Command, "Ctrl+V"},          // 11 paste
    {kMenuSeparatorId, K::Separator, ""},  // 12
    {1610, K::Command, "Ins"},             // 13 insert a row or node
    {1611, K::Command, "Del"},             // 14 delete
    {1612, K::Command, "Ctrl+Backspace"},  // 15 edit the cell, rename the node
    {kMenuSeparatorId, K::Separator, ""},  // 16
    {1613, K::Command, "Ctrl+I"},          // 17 the owner's second command (book identity)
    {1614, K::Command, ""},                // 18 import (forwarded to the owner)
    {1615, K::Command, ""},                // 19 export (forwarded when there are rows)
    {kMenuSeparatorId, K::Separator, ""},  // 20
    {1616, K::Command, "F1"},              // 21 context help
}};

const MenuStringEntry* textOf(int commandId, const std::vector<MenuStringEntry>& entries) {
    // The block of kFirstListCommand first: the main menu may name a command again.
    std::size_t first = 0;
    while (first < entries.size() && entries[first].commandId != kFirstListCommand) ++first;
    for (std::size_t e = first; e < entries.size(); ++e)
        if (entries[e].commandId == commandId && !entries[e].text.empty()) return &entries[e];
    for (std::size_t e = 0; e < first; ++e)
        if (entries[e].commandId == commandId && !entries[e].text.empty()) return &entries[e];
    return nullptr;
}

void appendSeparator(std::vector<ListMenuItem>& menu) {
    if (menu.empty() || menu.back().IsSeparator()) return;
    ListMenuItem s;
    s.commandId = kMenuSeparatorId;
    menu.push_back(std::move(s));
}

}  // namespace

const std::array<ListMenuEntry, kMenuFlagCount>& listMenuEntries() { return kEntries; }

int listMenuCommand(int flag) {
    if (flag < 0 || flag >= kMenuFlagCount) return 0;
    const ListMenuEntry& e = kEntries[static_cast<std::size_t>(flag)];
    return e.kind == K::Separator || e.kind == K::Popup ? 0 : e.commandId;
}

std::vector<ListMenuItem> BuildListMenu(const std::array<int, kMenuFlagCount>& flags,
                                        const std::vector<MenuStringEntry>& entries) {
    std::vector<ListMenuItem> menu;
    const auto on = [&](int i) { return flags[static_cast<std::size_t>(i)] != 0; };
    for (int i = 0; i < kMenuFlagCount; ++i) {
        if (!on(i)) continue;
        const ListMenuEntry& entry = kEntries[static_cast<std::size_t>(i)];
        if (entry.kind == K::Separator) {
            appendSeparator(menu);
            continue;
        }
        const MenuStringEntry* text = textOf(entry.commandId, entries);
        if (entry.kind == K::Popup) {
            ListMenuItem popup;
            popup.isSubmenu = true;
            popup.commandId = entry.commandId;
            popup.text = text ? text->text : std::string();
            while (i + 1 < kMenuFlagCount && kEntries[static_cast<std::size_t>(i + 1)].kind == K::Nested) {
                ++i;
                if (!on(i)) continue;
                const int id = kEntries[static_cast<std::size_t>(i)].commandId;
                if (const MenuStringEntry* t = textOf(id, entries)) popup.submenu.push_back({id, t->text, {}, false});
            }
            // A submenu without a title or items would show a label that runs nothing.
            if (text && !popup.submenu.empty()) menu.push_back(std::move(popup));
            continue;
        }
        if (text) menu.push_back({entry.commandId, text->text, {}, false});
    }
    if (!menu.empty() && menu.back().IsSeparator()) menu.pop_back();
    return menu;
}

int MenuItemForChar(const std::vector<ListMenuItem>& items, char c, bool englishInterface) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& text = items[i].text;
        const std::size_t amp = text.find('&');
        if (amp == std::string::npos || amp + 1 >= text.size()) continue;
        char m = text[amp + 1];
        if (englishInterface) m = static_cast<char>(std::tolower(static_cast<unsigned char>(m)));
        if (m == c) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace vlm::controls
