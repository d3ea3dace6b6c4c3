/*
 * Reads the decimal number at the start of a text. It skips leading blanks unless the form is
 * DigitsFirst, and takes a sign only in the Signed form; text with no digits gives 0.
 */
#include "app/core/leading_number.h"

#include <limits>

namespace vlm {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

long long leadingNumber(std::string_view text, LeadingNumberForm form) {
    std::size_t i = 0;
    if (form != LeadingNumberForm::DigitsFirst)
        while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (form == LeadingNumberForm::Signed && i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    // While value is below limit, value * 10 + 9 cannot overflow; digits after that are read past
    // but not added.
    constexpr long long limit = std::numeric_limits<long long>::max() / 10 - 9;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < limit) value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

}  // namespace vlm
