#pragma once
// Opening a book window at a place: the request the frame's book-window code
// reads while it makes the window, the window slots and the view count, and
// the call that opens a book at a position.
#include "app/core/book_window_access.h"
#include "app/core/window_placement.h"

#include <array>
#include <cstdint>

namespace vlm {

class MainFrameInterface;

class BookOpening {
public:
    MainFrameInterface* g_pMainFrame = nullptr;
    BookWindowAccess m_bookWindows;
    std::array<std::uint8_t, 32> g_abWindowSlot{};
    int g_nTextViews = 0;
    int g_nOpenBook = 0, g_nOpenTopPos = 0, g_nOpenCaretPos = 0;
    std::uint8_t g_nOpenSlot = 0;
    bool g_bOpeningBookWindow = false;
    WindowPlacement g_wpOpenBook;

    // Opens (or activates) the book's window and moves its view of part to
    // position; notify says how the frame hears of it.
    virtual void OpenBookAt(int book, int position, int partPosition, int part, int notify) = 0;

protected:
    BookOpening() = default;
    ~BookOpening() = default;
};

}  // namespace vlm
