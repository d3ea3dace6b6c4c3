/*
 * Makes one pass over the text, copying each character. It adds kBlank before a character when
 * neither it nor the one before it is white and either their kinds differ or its kind is 0.
 */
#include "app/core/token_separation.h"

#include "app/core/code_char_classes.h"

namespace vlm {
namespace {

using namespace vlm::chars;

// 1 Arabic, 2 Latin, 3 digit, 0 anything else.
int TokenKind(char c) {
    if (kArabic(c)) return 1;
    if (IsLatin(c)) return 2;
    if (IsDigit(c)) return 3;
    return 0;
}

}  // namespace

std::string SeparateTokens(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i > 0 && !IsWhite(c)) {
            const char p = text[i - 1];
            const int kc = TokenKind(c);
            // "a+b" becomes "a + b".
            if (!IsWhite(p) && (kc == 0 || kc != TokenKind(p))) out += kBlank;
        }
        out += c;
    }
    return out;
}

}  // namespace vlm
