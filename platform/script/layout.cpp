/*
 * Turns per-run bidi levels into visual and logical orders with ICU's reordering functions,
 * filling only the outputs the caller passes.
 */
#include "platform/script/layout.h"

#include <unicode/ubidi.h>

namespace vlm {

ScriptStatus ScriptLayout(const std::vector<std::uint8_t>& levels, std::vector<int>* visualToLogical,
                          std::vector<int>* logicalToVisual) {
    const int n = static_cast<int>(levels.size());
    for (const std::uint8_t level : levels)
        if (level > UBIDI_MAX_EXPLICIT_LEVEL + 1) return ScriptStatus::InvalidArgument;
    if (visualToLogical) {
        visualToLogical->assign(static_cast<std::size_t>(n), 0);
        if (n > 0) ubidi_reorderVisual(levels.data(), n, visualToLogical->data());
    }
    if (logicalToVisual) {
        logicalToVisual->assign(static_cast<std::size_t>(n), 0);
        if (n > 0) ubidi_reorderLogical(levels.data(), n, logicalToVisual->data());
    }
    return ScriptStatus::Ok;
}

}  // namespace vlm
