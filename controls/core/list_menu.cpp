#include "controls/core/list_menu.h"

#include <cctype>

namespace vlm::controls {

namespace {
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

std::vector<ListMenuItem> BuildListMenu(const std::array<int, kMenuFlagCount>& flags,
                                        const std::vector<MenuStringEntry>& entries) {
    std::vector<ListMenuItem> menu;
    std::size_t e = 0;
    while (e < entries.size() && entries[e].commandId != kFirstListCommand) ++e;
    if (e == entries.size()) return menu;
    int submenuAt = -1;
    for (int i = 0; i < kMenuFlagCount && e < entries.size(); ++i, ++e) {
        if (!flags[static_cast<std::size_t>(i)]) continue;
        const MenuStringEntry& entry = entries[e];
        if (startsWith(entry.text, "Popup") && submenuAt < 0) {
            ListMenuItem popup;
            popup.isSubmenu = true;
            popup.commandId = entry.commandId;
            popup.text = entry.text;
            while (i + 1 < kMenuFlagCount && e + 1 < entries.size() && startsWith(entries[e + 1].text, "Nested")) {
                ++i;
                ++e;
                if (flags[static_cast<std::size_t>(i)])
                    popup.submenu.push_back({entries[e].commandId, entries[e].text, {}, false});
            }
            submenuAt = static_cast<int>(menu.size());
            menu.push_back(std::move(popup));
        } else {
            menu.push_back({entry.commandId, entry.text, {}, false});
        }
    }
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
