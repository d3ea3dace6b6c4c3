/*
 * Resize and splitter limits for pages whose lists share the space.
 */
#include "controls/core/split_resize.h"

namespace vlm::controls {

int ResizeChange(int newSize, int rememberedSize) { return newSize < kMinRelayoutSize ? 0 : newSize - rememberedSize; }

int ProportionalShare(int change, int part, int other) {
    const long long total = static_cast<long long>(part) + other;
    if (total <= 0) return 0;
    // The product is formed in long long so change times part cannot overflow int; change 30 with
    // part 200 and other 100 gives 20.
    return static_cast<int>(static_cast<long long>(change) * part / total);
}

SplitterLimits VertSplitterLimits(int outerLow, int outerHigh) {
    return {outerLow + kVertSplitterMargin, outerHigh - kVertSplitterMargin};
}

SplitterLimits HorzSplitterLimits(int top, int bottom, int rowHeight) {
    return {top + rowHeight + kHorzSplitterExtra, bottom - rowHeight - kHorzSplitterExtra};
}

}  // namespace vlm::controls
