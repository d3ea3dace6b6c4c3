// Menu mnemonics typed on an Arabic or Farsi keyboard.
#include "frame/core/menu_char.h"

#include <gtest/gtest.h>

namespace {

// Fills only id, text and mnemonic; the other fields keep their defaults.
MenuString record(std::uint32_t id, const std::string& text, char mnemonic) {
    MenuString m;
    m.id = id;
    m.text = text;
    m.mnemonic = mnemonic;
    return m;
}

TEST(MenuChar, LatinKeysTypeTheLettersOfTheTypingLanguage) {
    // A stand-in keyboard: 'b' types 0xE1 in Arabic, 0xE4 in Farsi.
    const auto arabic = [](char16_t c) -> std::uint8_t { return c == u'b' ? 0xE1 : 0; };
    // The keyboard function is used for languages 1 and 41; language 9 only lowers the key, and
    // key 0 gives '\0'.
    EXPECT_EQ(vlm::frame::menuCharacter(u'B', 1, arabic), '\xE1') << "lowered, then the Arabic letter";
    EXPECT_EQ(vlm::frame::menuCharacter(u'b', 41, [](char16_t) -> std::uint8_t { return 0xE4; }), '\xE4');
    EXPECT_EQ(vlm::frame::menuCharacter(u'B', 9, arabic), 'b') << "English: only lowered";
    EXPECT_EQ(vlm::frame::menuCharacter(0, 1, arabic), '\0');

    vlm::MenuStringTable table;
    table.groups[0].title = "&Study";
    table.groups[0].mnemonic = 's';
    table.groups[3].title = "\xE1&\xC8\xCD\xCB";  // a title whose mnemonic follows its first letter
    table.groups[3].mnemonic = ' ';
    // A group is found by its header mnemonic; when the header's is a space, the byte after '&' in
    // the title is used.
    EXPECT_EQ(vlm::frame::menuGroupOf(table, 's'), 0);
    EXPECT_EQ(vlm::frame::menuGroupOf(table, '\xC8'), 3) << "the title's '&' when the header keeps none";
    // A space finds no group, even though group 3's header mnemonic is one.
    EXPECT_EQ(vlm::frame::menuGroupOf(table, ' '), std::nullopt);
    EXPECT_EQ(vlm::frame::menuGroupOf(table, 'q'), std::nullopt);

    const MenuString a = record(20101, "&\xDD\xCA\xCD", '\xDD'), b = record(20105, "\xC7&\xE4", '\xE4');
    const std::vector<const MenuString*> items{&a, nullptr, &b};
    // The index counts the null separator, so the second record is at 2.
    EXPECT_EQ(vlm::frame::menuItemOf(items, '\xE4'), 2u) << "separators count as items";
    EXPECT_EQ(vlm::frame::menuItemOf(items, '\xDD'), 0u);
    EXPECT_EQ(vlm::frame::menuItemOf(items, 'z'), std::nullopt);
}

}  // namespace
