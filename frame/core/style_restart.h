#pragma once
// Which text-style changes of the Options sheet wait for the next start. The
// book text styles (0 to 12) are applied to every open book view at once;
// the styles of the program's own windows (lists, trees, dialogs, menus,
// captions, buttons, status bar: 13 to 23) reach windows made at start (the
// sheets, the menus) only when they are made again.
#include "app/core/style_defaults.h"

namespace vlm::frame {

inline constexpr int kFirstWindowStyle = 13;

// true when chosen differs from live in a style that waits for a restart.
bool textStylesNeedRestart(const TextStyleArray& live, const TextStyleArray& chosen);

}  // namespace vlm::frame
