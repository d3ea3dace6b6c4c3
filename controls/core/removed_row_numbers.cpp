/*
 * Collects the record numbers one column of the removed rows holds, keeping those within range;
 * the set drops duplicates and orders them.
 */
#include "controls/core/removed_row_numbers.h"

#include <cstdlib>

namespace vlm::controls {

std::set<int> RemovedRowNumbers(const std::vector<RemovedRow>& removed, int column, int lowest, int highest) {
    std::set<int> numbers;
    for (const RemovedRow& r : removed) {
        if (column < 0 || column >= static_cast<int>(r.content.cells.size())) continue;
        // atoi reads the leading number; a cell not starting with one gives 0, which is kept only
        // when the range includes 0.
        const int n = std::atoi(r.content.cells[static_cast<std::size_t>(column)].c_str());
        if (n >= lowest && n <= highest) numbers.insert(n);
    }
    return numbers;
}

}  // namespace vlm::controls
