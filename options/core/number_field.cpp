/*
 * Reads a number field the way atoi would, on at most its first 20 characters, and either accepts
 * it or returns the range end that the edit shows instead.
 */
#include "options/core/number_field.h"

#include <cctype>
#include <algorithm>

namespace vlm::options {

NumberField checkNumberField(const std::string& text, int minimum, int maximum) {
    // As atoi reads it: leading blanks, a sign, digits; anything else ends the number.
    const std::string head = text.substr(0, 20);
    std::size_t i = 0;
    while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    bool negative = false;
    if (i < head.size() && (head[i] == '-' || head[i] == '+')) negative = head[i++] == '-';
    // Each step caps n at 2^40, so n * 10 plus a digit never overflows long long, and an over-long
    // digit string still lands outside any int range and is refused.
    long long n = 0;
    for (; i < head.size() && std::isdigit(static_cast<unsigned char>(head[i])); ++i)
        n = std::min<long long>(n * 10 + (head[i] - '0'), 1LL << 40);
    if (negative) n = -n;
    NumberField f;
    // With range 1-30, "45" gets "30" and "-3" gets "1"; "0" or an empty text reads as 0, which is
    // not positive, so it also gets "1".
    if (n < minimum || n > maximum) {
        f.correction = std::to_string(n > 0 ? maximum : minimum);
        return f;
    }
    f.accepted = true;
    f.value = static_cast<int>(n);
    return f;
}

}  // namespace vlm::options
