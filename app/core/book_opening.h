#pragma once
// Opening a book window at a place: the request an opener makes, the window
// slots and the view count, and the call that opens a book at a position.
#include "app/core/book_open_request.h"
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
    bool g_bOpeningBookWindow = false;
    // The placement of the last request the frame was handed.
    WindowPlacement m_lastPlacement;

    // The request of an opener that names only the book: the text's start,
    // maximised; the rest of the placement (the normal rectangle a window
    // restores to) is the last request's.
    BookOpenRequest RequestAtStart(int book) const {
        BookOpenRequest request{book, 0, 0, m_lastPlacement};
        request.placement.length = WindowPlacement::kSize;
        request.placement.showCmd = WindowPlacement::kShowMaximized;
        return request;
    }

    // Opens (or activates) the book's window and moves its view of part to
    // position; notify says how the frame hears of it.
    virtual void OpenBookAt(int book, int position, int partPosition, int part, int notify) = 0;

protected:
    BookOpening() = default;
    ~BookOpening() = default;
};

}  // namespace vlm
