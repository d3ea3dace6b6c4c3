/*
 * Resizes the saved book-group bytes to the current group count, keeping the old bytes and filling
 * new ones with 1, and resets the range choice to zeros.
 */
#include "frame/core/book_groups.h"

namespace vlm::frame {

void SizeGroupChoices(int libraryGroups, int userGroups, std::int32_t& groupCount,
                      std::vector<std::uint8_t>& bookGroups, std::vector<std::uint8_t>& rangeGroups) {
    const int now = libraryGroups + userGroups;
    if (groupCount < 0) bookGroups.clear();
    // A saved choice of 3 groups with 5 now keeps its 3 bytes and adds two of 1; with 2 now, only
    // the first 2 stay.
    bookGroups.resize(static_cast<std::size_t>(now), 1);
    groupCount = now;
    rangeGroups.assign(static_cast<std::size_t>(now), 0);
}

}  // namespace vlm::frame
