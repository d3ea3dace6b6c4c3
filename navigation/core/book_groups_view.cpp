#include "navigation/core/book_groups_view.h"

#include "app/core/leading_number.h"

#include <string_view>

namespace vlm::nav {

int BookOrGroupNumber(const std::string& text) {
    // Spaces and tabs before the digits are skipped, as a decimal reading of
    // the field does; a line break before them leaves no number.
    const auto from = text.find_first_not_of(" \t");
    if (from == std::string::npos) return 0;
    const long long n = leadingNumber(std::string_view(text).substr(from), LeadingNumberForm::DigitsFirst);
    return n > 1000000000 ? 0 : static_cast<int>(n);  // no book or group number is that large
}

bool BookShown(const BookTable& t, const std::vector<std::uint8_t>& bookGroups) {
    const int g = GroupOfBook(t);
    if (g == 0 || g == 1000 || g > static_cast<int>(bookGroups.size())) return false;
    return bookGroups[static_cast<std::size_t>(g - 1)] != 0;
}

std::string GroupName(const std::vector<std::string>& names, int g) {
    if (g < 1 || g > static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(g - 1)];
}

int CountVolumes(const std::vector<BookTable>& books, int first, const std::string& author, const std::string& title) {
    int n = 0;
    for (int b = first; b >= 1 && b <= static_cast<int>(books.size()); ++b) {
        const BookTable& t = books[static_cast<std::size_t>(b - 1)];
        if (t[2] != author || t[1] != title) break;
        ++n;
    }
    return n;
}

}  // namespace vlm::nav
