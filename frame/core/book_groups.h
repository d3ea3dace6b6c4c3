#pragma once
// The choices the book pages and the range books page keep per book group.
#include <cstdint>
#include <vector>

namespace vlm::frame {

// Sizes the group choices to the groups loaded now. groupCount and
// bookGroups are the saved choice of the book pages (count -1: none saved,
// every group shown). A saved choice keeps its bytes for the groups that
// still exist; groups added since (a personal collection installed after the
// choice was saved) start shown, so their books are listed and can be
// chosen. The range choice starts with nothing chosen.
void SizeGroupChoices(int libraryGroups, int userGroups, std::int32_t& groupCount,
                      std::vector<std::uint8_t>& bookGroups, std::vector<std::uint8_t>& rangeGroups);

}  // namespace vlm::frame
