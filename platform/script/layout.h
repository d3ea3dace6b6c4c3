#pragma once
// The visual order of the runs of one line from their bidirectional levels.
#include "platform/script/status.h"

#include <cstdint>
#include <vector>

namespace vlm {

// levels: one per run in logical order. visualToLogical[v] is the run drawn in
// slot v counted from the left; logicalToVisual[i] is the slot of run i.
// Either output may be null.
ScriptStatus ScriptLayout(const std::vector<std::uint8_t>& levels, std::vector<int>* visualToLogical,
                          std::vector<int>* logicalToVisual);

}  // namespace vlm
