#include "frame/core/style_restart.h"

namespace vlm::frame {

bool textStylesNeedRestart(const TextStyleArray& live, const TextStyleArray& chosen) {
    for (int i = kFirstWindowStyle; i < kTextStyleCount; ++i) {
        StyleRecord a = live[static_cast<std::size_t>(i)], b = chosen[static_cast<std::size_t>(i)];
        // Font smoothing is applied to every style at once, without a restart.
        a.font.quality = b.font.quality = 0;
        if (!(a == b)) return true;
    }
    return false;
}

}  // namespace vlm::frame
