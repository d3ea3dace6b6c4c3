/*
 * Implements the letter-folding tests and maps, each in a UTF-16 form and a form for the program's
 * 8-bit code, with the same cases in the same order.
 */
#include "app/core/letter_folding.h"

#include <algorithm>

namespace vlm::folding {

// The code is cast to char because kDiacriticCodes holds char; the test is a search of those eight
// bytes.
bool isDiacriticCode(std::uint8_t code) { return kDiacriticCodes.find(static_cast<char>(code)) != std::string_view::npos; }

// The inclusive range U+064B to U+0652 is exactly eight units.
bool isDiacritic(char16_t unit) { return unit >= 0x064B && unit <= 0x0652; }

char16_t foldHamzaAlef(char16_t unit) {
    switch (unit) {
    case 0x0629: return 0x0647;
    case 0x0624: return 0x0648;
    case 0x0621: return 0x0626;
    case 0x0649: return 0x064A;
    case 0x0622: case 0x0623: case 0x0625: return 0x0627;
    default: return unit;
    }
}

std::uint8_t foldHamzaAlefCode(std::uint8_t code) {
    switch (code) {
    case 0xC9: return 0xE5;
    case 0xC4: return 0xE6;
    case 0xC1: return 0xC6;
    case 0xEC: return 0xED;
    case 0xC2: case 0xC3: case 0xC5: return 0xC7;
    default: return code;
    }
}

// remove_if keeps the remaining characters in order and moves the marks past the returned end.
bool removeDiacritics(std::string& text) {
    const auto isMark = [](char c) { return isDiacriticCode(static_cast<std::uint8_t>(c)); };
    const auto end = std::remove_if(text.begin(), text.end(), isMark);
    // When no mark was found, remove_if returns end() and text is not erased.
    if (end == text.end()) return false;
    text.erase(end, text.end());
    return true;
}

}  // namespace vlm::folding
