/*
 * Maps a typed key to the stored mnemonic form, then finds the menu-bar group or menu item that
 * carries it. menuCharacter lowers the key and maps it for Arabic or Farsi typing. menuGroupOf and
 * menuItemOf then search in order and take the first match.
 */
#include "frame/core/menu_char.h"

#include <cctype>

namespace vlm::frame {

namespace {

// The headers hold a mnemonic for the English titles only; the others carry
// theirs after the '&' of the title.
char groupMnemonic(const MenuGroupHeader& header) {
    if (header.mnemonic != ' ' && header.mnemonic != 0) return header.mnemonic;
    const auto amp = header.title.find('&');
    // A title without '&', or ending in one, has no mnemonic and gives ' '.
    return amp == std::string::npos || amp + 1 >= header.title.size() ? ' ' : header.title[amp + 1];
}

}  // namespace

char menuCharacter(char16_t typed, int typingLanguage, const std::function<std::uint8_t(char16_t)>& toLocal) {
    // Characters at or above 128 pass through as their low byte, neither lowered nor mapped.
    if (typed == 0 || typed >= 128) return static_cast<char>(typed);
    const auto lower = static_cast<char16_t>(std::tolower(static_cast<int>(typed)));
    if (typingLanguage == 1 || typingLanguage == 41) return static_cast<char>(toLocal(lower));
    return static_cast<char>(lower);
}

std::optional<int> menuGroupOf(const MenuStringTable& table, char c) {
    // 0 and ' ' mark a missing mnemonic, so they never match.
    if (c == 0 || c == ' ') return std::nullopt;
    for (int g = 0; g < static_cast<int>(table.groups.size()); ++g)
        if (groupMnemonic(table.groups[static_cast<std::size_t>(g)]) == c) return g;
    return std::nullopt;
}

std::optional<std::size_t> menuItemOf(const std::vector<const MenuString*>& items, char c) {
    if (c == 0 || c == ' ') return std::nullopt;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->mnemonic == c) return i;
    return std::nullopt;
}

}  // namespace vlm::frame
