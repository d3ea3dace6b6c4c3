#pragma once
// What Cvlm1App::OpenBookAt needs of the book windows; the book window code
// fills it when it exists. Each function may be empty.
#include "app/core/book_open_request.h"

#include <functional>

namespace vlm {

struct BookWindowAccess {
    // Opens or activates the request's book window (its place is not moved
    // to): false when no window opened.
    std::function<bool(const vlm::BookOpenRequest&)> openBookWindow;
    // Decoded length of the main text of the window just opened.
    std::function<int()> mainTextLength;
    // Moves the active book window's view of part (0, 1 or 2) to position
    // (selection collapsed, GoTo with realign, focus, repainted at once);
    // false when there is no active book window.
    std::function<bool(int part, int position)> goToPosition;
    // UM_ACTIVE_BOOK_CHANGED to the main frame.
    std::function<void()> activeBookChanged;
};

}  // namespace vlm
