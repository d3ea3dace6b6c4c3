#pragma once
// The decimal number at the start of a text, as atoi reads it. The texts are
// in the program's 8-bit code, whose only digits are the ASCII ones.
#include <string_view>

namespace vlm {

// What may stand before the digits.
enum class LeadingNumberForm {
    DigitsFirst,  // the digits begin the text
    AfterBlanks,  // blanks (space, tab, line ends) first
    Signed,       // blanks, then an optional + or -
};

// 0 when no digit comes. A number too long for long long stops taking digits
// near the limit instead of overflowing: it still reads larger than any int.
long long leadingNumber(std::string_view text, LeadingNumberForm form);

}  // namespace vlm
