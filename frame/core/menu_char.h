#pragma once
// A mnemonic typed while a menu is open or the menu bar is entered: a Latin
// key on an Arabic or Farsi keyboard types that language's letter, and the
// menu whose mnemonic is that letter opens.
#include "app/core/menu_strings.h"

#include <functional>
#include <optional>

namespace vlm::frame {

// The typed character as the mnemonics are stored: lower case below 128 and,
// with typing language Arabic (1) or Farsi (41), the letter that key types
// there (toLocal, in the program's code).
char menuCharacter(char16_t typed, int typingLanguage, const std::function<std::uint8_t(char16_t)>& toLocal);

// The menu-bar group (0-8) whose title's mnemonic is c; none when no title has it.
std::optional<int> menuGroupOf(const MenuStringTable& table, char c);
// The first of the records (a menu's items, in order) whose mnemonic is c.
std::optional<std::size_t> menuItemOf(const std::vector<const MenuString*>& items, char c);

}  // namespace vlm::frame
