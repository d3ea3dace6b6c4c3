#pragma once
// The record numbers a list's deleted rows showed: an owner that writes each
// row's record number into a column learns from the removed rows which of its
// records the user deleted, whatever order the rows were sorted in.
#include "controls/core/list_rows.h"

#include <set>
#include <vector>

namespace vlm::controls {

// The numbers in column of the removed rows that lie in [lowest, highest];
// a row without such a number names no record.
std::set<int> RemovedRowNumbers(const std::vector<RemovedRow>& removed, int column, int lowest, int highest);

}  // namespace vlm::controls
