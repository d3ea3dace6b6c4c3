#pragma once
// The captions of the keyboard page's 122 keys (61 unshifted, then 61
// shifted) for a typing language: the named keys in English, every letter
// and sign key with what the program's keyboard of that language types on it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vlm::options {

inline constexpr int kKeysPerBoard = 61;

struct KeyLabel {
    std::string text;  // program code
    int image = 0;     // 32 the two system keys, 31 the menu key, 0 none
};

using KeyboardLabels = std::array<KeyLabel, 2 * kKeysPerBoard>;

// 1 Arabic, 9 English, 41 Farsi; none for another language.
std::optional<KeyboardLabels> keyboardLabels(std::uint8_t typingLanguage);

}  // namespace vlm::options
