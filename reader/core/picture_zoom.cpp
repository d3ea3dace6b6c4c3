/*
 * Keeps the picture view's zoom arithmetic as free functions over a Zoom that the caller holds.
 * The zoom commands and the wheel both go through the same single steps, and each step checks its
 * bound before it is taken.
 */
#include "reader/core/picture_zoom.h"

namespace vlm::reader {

bool ZoomIn(Zoom& z) {
    if (!(z.y < kZoomMax && z.x < kZoomMax)) return false;
    z.x *= 1.1f;
    z.y *= 1.1f;
    return true;
}

bool ZoomOut(Zoom& z) {
    if (!(z.y > kZoomMin && z.x > kZoomMin)) return false;
    z.x *= 0.9f;
    z.y *= 0.9f;
    return true;
}

void WheelZoom(Zoom& z, int delta) {
    // The truncated step count decides which loop runs: delta 360 gives 3 steps in, -240 gives 2
    // steps out, and ±119 gives 0, so nothing happens; a refused step ends its loop early.
    const int n = delta / 120;
    for (int i = 0; i < n && ZoomIn(z); ++i) {}
    for (int i = 0; i < -n && ZoomOut(z); ++i) {}
}

Zoom FitZoom(int mode, Zoom z, int w, int h, int cw, int ch) {
    if (w <= 0 || h <= 0) return z;
    const float fw = static_cast<float>(cw) / static_cast<float>(w);
    const float fh = static_cast<float>(ch) / static_cast<float>(h);
    switch (mode) {
    case kStretch: return {fw, fh};
    case kFitHeight: return {fh, fh};
    case kFitWidth: return {fw, fw};
    default: return z;
    }
}

std::optional<int> FractionScrollTarget(float fraction, int range, int height) {
    // Fractions below 0.4 are pushed 0.1 further down before the checks: fraction 0.3 with range
    // 1000 and height 200 becomes 0.4, and the target is 400 - 100 = 300.
    if (fraction < 0.4f) fraction += 0.1f;
    if (range <= 0 || range <= height) return std::nullopt;
    const int target = static_cast<int>(static_cast<float>(range) * fraction - static_cast<float>(height) / 2.0f);
    if (target <= 0) return std::nullopt;
    return target;
}

}  // namespace vlm::reader
