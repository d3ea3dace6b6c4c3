#pragma once
// The letter folding that comparisons of Arabic and Farsi text use: the eight
// diacritics, the kashida, the hamza and alef forms that fold to one letter,
// and the Farsi keheh that is one letter with the kaf. Each comes for UTF-16 units and for codes of the program's 8-bit
// text code (where the letters agree with code page 1256).
#include <cstdint>
#include <string>
#include <string_view>

namespace vlm::folding {

// fathatan, dammatan, kasratan, fatha, damma, kasra, shadda, sukun.
inline constexpr std::string_view kDiacriticCodes = "\xF0\xF1\xF2\xF3\xF5\xF6\xF8\xFA";
inline constexpr std::uint8_t kKashidaCode = 0xDC;
inline constexpr char16_t kKashida = 0x0640;

bool isDiacriticCode(std::uint8_t code);
bool isDiacritic(char16_t unit);  // U+064B to U+0652

// Teh marbuta to heh, waw with hamza to waw, hamza to yeh with hamza, alef
// maksura to yeh, alef with madda or hamza to alef; any other unchanged.
char16_t foldHamzaAlef(char16_t unit);
std::uint8_t foldHamzaAlefCode(std::uint8_t code);

// Kaf and the Farsi keheh are one letter to a reader: the program's keyboards
// type kaf for both, while pasted Farsi text and the books keep the keheh.
// The search and Find compare both as kaf (always: no option keeps them apart).
inline constexpr std::uint8_t kKehehCode = 0x98, kKafCode = 0xDF;
inline constexpr char16_t kKeheh = 0x06A9, kKaf = 0x0643;
constexpr char16_t foldKeheh(char16_t unit) { return unit == kKeheh ? kKaf : unit; }
constexpr std::uint8_t foldKehehCode(std::uint8_t code) { return code == kKehehCode ? kKafCode : code; }

// Removes every diacritic code from text; false (text unchanged) when it held none.
bool removeDiacritics(std::string& text);

}  // namespace vlm::folding
