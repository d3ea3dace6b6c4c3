#pragma once
// "Find all" of a report list or tree: the first hit searched from the top,
// then every next hit until the search comes back to the first, finds nothing
// more or is stopped, each hit's line written to the find's output file, which
// is then shown. The control says how it searches and what a hit's line is.
#include "controls/core/find_options.h"

#include <functional>
#include <optional>
#include <string>

namespace vlm::controls {

struct FindAllSteps {
    // Searches once from the last hit; answers the hit's row, or -1.
    std::function<int()> findNext;
    // The file's first blocks, given the first hit's row; nothing ends the
    // find there and writes nothing.
    std::function<std::optional<std::string>(int firstRow, bool html)> start;
    // After the first hit, once the command is find-next (may be empty).
    std::function<void()> beforeFurtherHits;
    // Asked before each further search: true ends the hits there.
    std::function<bool()> stopRequested;
    // The line of each further hit.
    std::function<std::string(int row)> hitLine;
};

// Runs the find with the command find-first, then find-next, and gives the
// command back afterwards. Answers true when the hits were written out.
bool RunFindAll(FindOptions& options, const FindAllSteps& steps);

}  // namespace vlm::controls
