#pragma once
// A book window to open: the book, the first position its main text shows
// and the caret there, and the window's placement. The opener makes it and
// the frame hands it to the window it makes (an open window of the book is
// activated and keeps its own place).
#include "app/core/window_placement.h"

namespace vlm {

struct BookOpenRequest {
    int book = 0;
    int topPos = 0;
    int caretPos = 0;
    WindowPlacement placement;
};

}  // namespace vlm
