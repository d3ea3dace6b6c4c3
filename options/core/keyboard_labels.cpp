/*
 * Builds the key-cap labels of the on-screen keyboard for Arabic, English or Farsi typing. One
 * fixed board, row by row, is run twice, unshifted then shifted, so the labels hold board 0
 * followed by board 1. Named keys take their caption and image. Typed keys take the chosen
 * language's map value for their virtual key, turned into up to two characters.
 */
#include "options/core/keyboard_labels.h"

#include "app/core/ccrc.h"
#include "app/core/key_maps.h"

namespace vlm::options {

namespace {

// One key of a board: a virtual key typing a character, or a named key.
struct Key {
    // Letters and digits use their own character codes as virtual keys.
    std::uint16_t virtualKey;  // 0 for a named key
    const char* name;          // the named key's caption
    // An image number shown on a named key, 0 when it has none.
    int image;
};

// Virtual-key codes of the punctuation keys, which have no character of their own in the table.
constexpr std::uint16_t kGrave = 0xC0, kMinus = 0xBD, kEquals = 0xBB, kLeftBracket = 0xDB, kRightBracket = 0xDD,
                        kBackslash = 0xDC, kSemicolon = 0xBA, kQuote = 0xDE, kComma = 0xBC, kPeriod = 0xBE,
                        kSlash = 0xBF;

constexpr Key named(const char* name, int image = 0) { return {0, name, image}; }
constexpr Key typed(std::uint16_t vk) { return {vk, nullptr, 0}; }

// Keys in board order, row by row, and a named key with an empty caption shows only its image.
constexpr std::array<Key, kKeysPerBoard> kBoard{
    typed(kGrave), typed('1'), typed('2'), typed('3'), typed('4'), typed('5'), typed('6'), typed('7'), typed('8'),
    typed('9'), typed('0'), typed(kMinus), typed(kEquals), named("Back Space"),
    named("Tab"), typed('Q'), typed('W'), typed('E'), typed('R'), typed('T'), typed('Y'), typed('U'), typed('I'),
    typed('O'), typed('P'), typed(kLeftBracket), typed(kRightBracket), typed(kBackslash), named("Caps Lock"),
    typed('A'), typed('S'), typed('D'), typed('F'), typed('G'), typed('H'), typed('J'), typed('K'), typed('L'),
    typed(kSemicolon), typed(kQuote), named("Enter"),
    named("Shift"),
    typed('Z'), typed('X'), typed('C'), typed('V'), typed('B'), typed('N'), typed('M'), typed(kComma),
    typed(kPeriod), typed(kSlash), named("Shift"),
    named("Ctrl"), named("", 32), named("Alt"), named("Space"), named("Alt"), named("", 32), named("", 31),
    named("Ctrl"),
};

// High byte first when the value is 256 or more, then the low byte when it is nonzero: 0x1234
// gives 0x12 then 0x34, 0x0041 gives only 0x41, 0x1200 gives only 0x12, and 0 gives an empty text.
std::string codesOf(std::uint16_t value) {
    std::string text;
    if (value >= 256) text += static_cast<char>(value >> 8);
    if ((value & 0xFF) != 0) text += static_cast<char>(value & 0xFF);
    return text;
}

}  // namespace

std::optional<KeyboardLabels> keyboardLabels(std::uint8_t typingLanguage) {
    // Any other typing language yields no labels.
    if (typingLanguage != kLangArabic && typingLanguage != kLangEnglish && typingLanguage != kLangFarsi)
        return std::nullopt;
    KeyboardLabels labels;
    for (int board = 0; board < 2; ++board) {
        const bool shift = board == 1;
        for (int k = 0; k < kKeysPerBoard; ++k) {
            const Key& key = kBoard[static_cast<std::size_t>(k)];
            // The shifted board's labels start kKeysPerBoard entries after the unshifted ones.
            KeyLabel& label = labels[static_cast<std::size_t>(board * kKeysPerBoard + k)];
            if (key.virtualKey == 0) {
                // Named keys look the same on both boards.
                label = {key.name, key.image};
                continue;
            }
            std::uint16_t value = 0;
            if (typingLanguage == kLangArabic) value = keymap::arabicKey(key.virtualKey, shift);
            else if (typingLanguage == kLangFarsi) value = keymap::farsiKey(key.virtualKey, shift);
            else value = keymap::englishKey(key.virtualKey, shift, false);
            label.text = codesOf(value);
            // A caption shows '&' only doubled.
            if (label.text == "&") label.text = "&&";
        }
    }
    return labels;
}

}  // namespace vlm::options
