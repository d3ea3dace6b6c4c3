#pragma once
// The library's word dictionary (data-file entry 14) is stored scrambled: the
// byte at offset o of the file is the plain byte XOR dictionaryScrambleKey(o).
// The key depends on nothing but the offset, so any slice of the file can be
// unscrambled on its own, and the same XOR scrambles and unscrambles. The
// personal collection's dictionary is stored plain. docs/library-format.md
// describes the function for library makers.
#include <cstdint>

namespace vlm {

inline constexpr std::uint64_t kDictionaryScrambleMultiplier = 0x9E3779B97F4A7C15ull;
inline constexpr std::uint8_t kDictionaryScrambleSalt = 0xA7;

inline std::uint8_t dictionaryScrambleKey(std::uint64_t offset) {
    return static_cast<std::uint8_t>(((offset + 1) * kDictionaryScrambleMultiplier) >> 56) ^ kDictionaryScrambleSalt;
}

// Scrambles or unscrambles count bytes that start at file offset offset.
inline void dictionaryScramble(char* bytes, std::uint64_t count, std::uint64_t offset) {
    for (std::uint64_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ dictionaryScrambleKey(offset + i));
}

}  // namespace vlm
