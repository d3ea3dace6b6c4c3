#pragma once
// The keyboards of the three typing languages, as tables over virtual keys,
// and the mapping of Latin characters typed on a Latin keyboard to the letter
// the same key gives in Arabic or Farsi. Results are codes of the program's
// 8-bit text code; a value of 256 or more holds two codes, high byte first
// (the lam-alef keys of the Arabic keyboard).
#include <cstdint>

namespace vlm::keymap {

std::uint16_t arabicKey(std::uint16_t virtualKey, bool shift);
std::uint16_t farsiKey(std::uint16_t virtualKey, bool shift);
std::uint16_t englishKey(std::uint16_t virtualKey, bool shift, bool capsLock);

// The Arabic (or Farsi) code of the key that types latin on a Latin keyboard,
// 0 when it has none. With shift a lower-case letter (Caps Lock and Shift
// together) takes the key's shifted letter.
std::uint8_t latinToArabic(char16_t latin, bool shift);
std::uint8_t latinToFarsi(char16_t latin, bool shift);

}  // namespace vlm::keymap
