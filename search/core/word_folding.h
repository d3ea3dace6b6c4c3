#pragma once
// Folding of search words in the program's 8-bit code. Header-only so that
// the library builder keys its index with exactly the rules the search looks
// words up with.
#include "app/core/cod_engin.h"
#include "app/core/letter_folding.h"

#include <string>
#include <string_view>

namespace vlm::search {

inline bool isDiacritic(unsigned char c) { return vlm::folding::isDiacriticCode(c); }

// The word files spell every word with kaf where the books may hold the Farsi
// keheh (vlm::folding::foldKehehCode), and every looked-up word is spelled the
// same way, so a typed and a pasted word find the same hits. (Farsi yeh needs
// no such rule: the code has no value of its own for it, so it is stored,
// pasted and typed as yeh.)
inline bool hasSearchSpelling(std::string_view s) {
    return s.find(static_cast<char>(vlm::folding::kKehehCode)) == std::string_view::npos;
}

inline std::string searchSpelling(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(vlm::folding::foldKehehCode(static_cast<std::uint8_t>(c)));
    return out;
}

inline std::string removeDiacritics(std::string_view s) {
    std::string out(s);
    vlm::folding::removeDiacritics(out);
    return out;
}

// Diacritics removed; alef, waw, yeh and heh variants folded to their first
// member: the table reader's folding, over the program's diacritics.
inline std::string normalizeArabic(std::string_view s) {
    std::string out(s);
    CCodEngin::NormalizeArabic(out, std::string(vlm::folding::kDiacriticCodes));
    return out;
}

inline std::string trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

// A letter of the program code or a Latin letter makes a word count for
// distances; digits, signs and one-character words do not. The keheh (0x98)
// is a letter like the kaf it is searched as.
inline bool isIgnorableWord(std::string_view wordWithBlank) {
    if (wordWithBlank.size() == 2) return true;
    for (char ch : wordWithBlank) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == 0x81 || c == 0x8D || c == 0x8E || c == 0x90 || c == 0x98 || c == 0x9D || c == 0x9E || (c >= 0xC1 && c <= 0xD6) ||
            (c >= 0xD8 && c <= 0xDF) || c == 0xE1 || (c >= 0xE3 && c <= 0xE6) || c == 0xEC || c == 0xED ||
            (c >= 0xF0 && c <= 0xF3) || c == 0xF5 || c == 0xF6 || c == 0xF8 || c == 0xFA)
            return false;
        if (c == '\'' || c == '`' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
    }
    return true;
}

}  // namespace vlm::search
