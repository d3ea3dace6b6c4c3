#pragma once
// What Cvlm1App::OpenBookAt needs of the book windows; the book window code
// fills it when it exists. Each function may be empty.
#include <functional>

namespace vlm {

struct BookWindowAccess {
    // CMainFrame::OpenBookWindow for g_nOpenBook: false when no window opened.
    std::function<bool()> openBookWindow;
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
