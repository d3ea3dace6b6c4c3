/*
 * Compares and matches row texts for sorted lists: both texts with a nonzero leading number
 * compare by value, anything else by ASCII letters without case, shorter first on a common prefix.
 */
#include "controls/core/row_compare.h"

#include "app/core/leading_number.h"

namespace vlm::controls {

namespace {
constexpr std::size_t kItemTextLimit = 1023;

// Only A to Z are lowered; bytes above 127 compare as stored.
unsigned char lowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }
}  // namespace

int CompareRows(std::string_view a, std::string_view b) {
    a = a.substr(0, kItemTextLimit);
    b = b.substr(0, kItemTextLimit);
    // With a 0 on either side the texts are compared instead: "10" and "9" order by value (9
    // first), but "10" and "abc" by text.
    const long long na = leadingNumber(a, LeadingNumberForm::Signed);
    const long long nb = leadingNumber(b, LeadingNumberForm::Signed);
    // Compared, not subtracted: a difference of two large values overflows.
    if (na != 0 && nb != 0) return na < nb ? -1 : (na > nb ? 1 : 0);
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ca = lowerAscii(static_cast<unsigned char>(a[i]));
        const unsigned char cb = lowerAscii(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // On equal common prefixes the shorter text sorts first: "ab" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool beginsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool beginsWithAnyCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lowerAscii(static_cast<unsigned char>(text[i])) != lowerAscii(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

}  // namespace vlm::controls
