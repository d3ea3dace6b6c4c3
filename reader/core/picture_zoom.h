#pragma once
// The arithmetic of the picture view: zoom steps of the wheel and the zoom
// commands, the factors of the fit modes, and the scroll target that keeps
// a page picture beside the text line.
#include <optional>

namespace vlm::reader {

enum PictureViewMode { kZoomFactors = 0, kFitWidth = 1, kFitHeight = 2, kStretch = 3 };

struct Zoom {
    float x = 1.0f, y = 1.0f;
};

inline constexpr float kZoomMax = 20.0f, kZoomMin = 0.05f;
// One zoom-in step when allowed (both factors below 20), one zoom-out step
// when allowed (both above 0.05); false when the step was refused.
bool ZoomIn(Zoom& z);
bool ZoomOut(Zoom& z);
// Ctrl+wheel: delta / 120 steps (truncated), in or out, each while allowed.
void WheelZoom(Zoom& z, int delta);
// The factors a fit mode gives a picture of w x h in a client of cw x ch;
// mode 0 keeps z.
Zoom FitZoom(int mode, Zoom z, int w, int h, int cw, int ch);
// The vertical scroll position for fraction f of a range, in a window of
// height: nothing when the view does not scroll there.
std::optional<int> FractionScrollTarget(float fraction, int range, int height);

}  // namespace vlm::reader
