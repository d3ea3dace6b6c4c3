/*
 * Maps virtual keys to program codes through one table row per key. Where a row holds 0, or the
 * key has no row, the key's own character is used instead. The English keyboard is worked out from
 * the key's character, the US shifted symbols and Caps Lock. The Latin lookup runs the other way:
 * letters go through the same rows unshifted or through separate shifted tables, other characters
 * through a short table of changed results, and anything else keeps its own code.
 */
#include "app/core/key_maps.h"

#include "platform/key_layer.h"

#include <array>
#include <string_view>

namespace vlm::keymap {
namespace {

using namespace vlm::keys;

// One row per virtual key; a value above 0xFF holds two codes.
struct KeyRow {
    std::uint16_t key;
    std::uint16_t arabic, arabicShift, farsi, farsiShift;  // 0: the key's own character
};

// Codes agree with code page 1256 for these letters and marks.
constexpr KeyRow kRows[] = {
    {'A', 0xD4, 0xF6, 0xD4, 0xF3},     {'B', 0xE1C7, 0xE1C2, 0xD0, 0xC5}, {'C', 0xC4, '{', 0xD2, 0x8E},
    {'D', 0xED, '[', 0xED, 0xF6},      {'E', 0xCB, 0xF5, 0xCB, 0xF2},     {'F', 0xC8, ']', 0xC8, 0xF8},
    {'G', 0xE1, 0xE1C3, 0xE1, 0xE5},   {'H', 0xC7, 0xC3, 0xC7, 0xC2},     {'I', 0xE5, 0xF7, 0xE5, '['},
    {'J', 0xCA, 0xDC, 0xCA, 0xDC},     {'K', 0xE4, 0xA1, 0xE4, 0xAB},     {'L', 0xE3, '/', 0xE3, 0xBB},
    {'M', 0xC9, 0x92, 0xC6, 0xC1},     {'N', 0xEC, 0xC2, 0xCF, 0xC3},     {'O', 0xCE, 0xD7, 0xCE, ']'},
    {'P', 0xCD, 0xBA, 0xCD, '\\'},     {'Q', 0xD6, 0xF3, 0xD6, 0xF0},     {'R', 0xDE, 0xF1, 0xDE, 0xD1},
    {'S', 0xD3, 0xF2, 0xD3, 0xF5},     {'T', 0xDD, 0xE1C5, 0xDD, 0xA1},   {'U', 0xDA, 0x91, 0xDA, ','},
    {'V', 0xD1, '}', 0xD1, 0xC4},      {'W', 0xD5, 0xF0, 0xD5, 0xF1},     {'X', 0xC1, 0xFA, 0xD8, 0xEC},
    {'Y', 0xDB, 0xC5, 0xDB, 0xBA},     {'Z', 0xC6, '~', 0xD9, 0xC9},
    {kOem1, 0xDF, ':', 0xDF, ':'},     {kOemPlus, '=', '+', '=', '+'},    {kOemComma, 0xE6, ',', 0xE6, '<'},
    {kOemMinus, '-', '_', '-', '_'},   {kOemPeriod, 0xD2, '.', '.', '>'}, {kOem2, 0xD9, 0xBF, '/', 0xBF},
    {kOem3, 0xD0, 0xF8, 0xF7, 0xD7},   {kOem4, 0xCC, '<', 0xCC, '{'},     {kOem5, '\\', '|', 0x81, '|'},
    {kOem102, '\\', '|', 0x81, '|'},   {kOem6, 0xCF, '>', 0x8D, '}'},     {kOem7, 0xD8, '"', 0x90, '"'},
    {'0', 0, '(', 0, ')'},             {'1', 0, '!', 0, '!'},             {'2', 0, '@', 0, '@'},
    {'3', 0, '#', 0, '#'},             {'4', 0, '$', 0, '$'},             {'5', 0, '%', 0, '%'},
    {'6', 0, '^', 0, '^'},             {'7', 0, '&', 0, '&'},             {'8', 0, '*', 0, '*'},
    {'9', 0, ')', 0, '('},             {kSpace, 0, 0x9D, 0, 0x9D},
};

// Linear search: the first row with the key wins, and a key with no row gives nullptr.
const KeyRow* rowOf(std::uint16_t vk) {
    for (const KeyRow& r : kRows)
        if (r.key == vk) return &r;
    return nullptr;
}

// Only the low byte of the key's character is kept, as a one-code result.
std::uint16_t ownChar(std::uint16_t vk) { return static_cast<std::uint16_t>(charOfKey(vk) & 0xFF); }

// Changes only A to Z and leaves every other character as it is.
char16_t lower(char16_t c) { return c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c + 32) : c; }

// The shifted characters of the US layout's symbol keys.
char16_t usShifted(std::uint16_t vk) {
    switch (vk) {
    case kOem1: return ':';
    case kOemPlus: return '+';
    case kOemComma: return '<';
    case kOemMinus: return '_';
    case kOemPeriod: return '>';
    case kOem2: return '?';
    case kOem3: return '~';
    case kOem4: return '{';
    case kOem5: case kOem102: return '|';
    case kOem6: return '}';
    case kOem7: return '"';
    default: return 0;
    }
}

// The 70 keys of the Latin lookup; the second "~" is never reached.
constexpr std::u16string_view kLatinKeys =
    u" -=\\~!@#$%^&*()_+|0123456789abcdefghijklmnopqrstuvwxyz`[];',./~{}:\"<>?";

struct LatinResult {
    char16_t typed;
    std::uint8_t arabic, farsi;
};

// Results that differ from the typed character (letters come from the keyboards).
constexpr LatinResult kLatinChanged[] = {
    {'\\', '\\', 0x81}, {'~', 0xF8, 0xD7}, {'(', ')', '('}, {')', '(', ')'}, {'`', 0xD0, 0xF7},
    {'[', 0xCC, 0xCC},  {']', 0xCF, 0x8D}, {';', 0xDF, 0xDF}, {'\'', 0xD8, 0x90}, {',', 0xE6, 0xE6},
    {'.', 0xD2, '.'},   {'/', 0xD9, '/'},  {'{', 0x8D, '{'}, {'}', '>', '}'},     {':', 0x90, ':'},
    {'<', ',', '<'},    {'>', '.', '>'},   {'?', 0xBF, 0xBF},
};

// Indexed by letter minus 'a'. Each entry is the key's shifted code from kRows, or its first code
// where that key gives two.
constexpr std::uint8_t kArabicShiftedLetters[26] = {0xF6, 0xE1, '{',  '[',  0xF5, ']',  0xE1, 0xC3, 0xF7,
                                                    0xDC, 0xA1, '/',  0x92, 0xC2, 0xD7, 0xBA, 0xF3, 0xF1,
                                                    0xF2, 0xE1, 0x91, '}',  0xF0, 0xFA, 0xC5, '~'};
constexpr std::uint8_t kFarsiShiftedLetters[26] = {0xF3, 0xC5, 0x8E, 0xF6, 0xF2, 0xF8, 0xE5, 0xC2, '[',
                                                   0xDC, 0xAB, 0xBB, 0xC1, 0xC3, ']',  '\\', 0xF0, 0xD1,
                                                   0xF5, 0xA1, ',',  0xC4, 0xF1, 0xEC, 0xBA, 0xC9};

std::uint8_t latinToLocal(char16_t latin, bool shift, bool farsi) {
    // Upper-case letters are not in kLatinKeys, so they give 0; only lower-case letters take the
    // shift path.
    if (kLatinKeys.find(latin) == std::u16string_view::npos) return 0;
    if (latin >= 'a' && latin <= 'z') {
        const int i = latin - 'a';
        if (shift) return farsi ? kFarsiShiftedLetters[i] : kArabicShiftedLetters[i];
        // Every letter from 'A' to 'Z' has a row, so row is not null here. For 'b' in Arabic the
        // row holds 0xE1C7 and the result is 0xE1.
        const KeyRow* row = rowOf(static_cast<std::uint16_t>('A' + i));
        // A two-code key gives its first code, lam.
        const std::uint16_t code = farsi ? row->farsi : row->arabic;
        return static_cast<std::uint8_t>(code > 0xFF ? code >> 8 : code);
    }
    // Shift is not used for non-letters: '~' gives the same result shifted or not.
    for (const LatinResult& r : kLatinChanged)
        if (r.typed == latin) return farsi ? r.farsi : r.arabic;
    // Characters in kLatinKeys without a changed result keep their own code: '5' gives 0x35.
    return static_cast<std::uint8_t>(latin);
}

}  // namespace

std::uint16_t arabicKey(std::uint16_t vk, bool shift) {
    // Only the low byte of the virtual key word selects the row. For '1' unshifted the Arabic row
    // holds 0, so the character charOfKey gives comes back; shifted, the row gives '!'.
    const KeyRow* row = rowOf(vk & 0xFF);
    const std::uint16_t code = row ? (shift ? row->arabicShift : row->arabic) : 0;
    return code ? code : ownChar(vk & 0xFF);
}

std::uint16_t farsiKey(std::uint16_t vk, bool shift) {
    const KeyRow* row = rowOf(vk & 0xFF);
    const std::uint16_t code = row ? (shift ? row->farsiShift : row->farsi) : 0;
    return code ? code : ownChar(vk & 0xFF);
}

std::uint16_t englishKey(std::uint16_t vkWord, bool shift, bool capsLock) {
    const std::uint16_t vk = vkWord & 0xFF;
    const char16_t c = charOfKey(vk);
    // Without Shift, Caps Lock keeps the character charOfKey gives; otherwise it is lowered, which
    // changes only A to Z.
    if (!shift) return capsLock ? c : lower(c);
    // The string holds the shifted digits in key order, so kKey0 gives ')' and kKey1 gives '!'.
    if (vk >= kKey0 && vk <= kKey9) return u")!@#$%^&*("[vk - kKey0];
    if (const char16_t s = usShifted(vk)) return s;
    // For keys with no shifted symbol, Shift together with Caps Lock lowers the character and
    // Shift alone keeps it as charOfKey gives it.
    return capsLock ? lower(c) : c;
}

std::uint8_t latinToArabic(char16_t latin, bool shift) { return latinToLocal(latin, shift, false); }
std::uint8_t latinToFarsi(char16_t latin, bool shift) { return latinToLocal(latin, shift, true); }

}  // namespace vlm::keymap
