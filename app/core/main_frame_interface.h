#pragma once
// What the start-up and the application object need of the main frame; the
// frame subsystem implements it.
#include "app/core/book_open_request.h"

#include <string>

namespace vlm {

class MainFrameInterface {
public:
    virtual ~MainFrameInterface() = default;
    // Applies the saved main-window placement, which shows the frame.
    virtual void ApplySavedPlacement() = 0;
    // Opens the book window the request asks for, at its place, or
    // activates the book's open window; false when no window was opened.
    virtual bool OpenBookWindow(const vlm::BookOpenRequest& request) = 0;
    virtual void ActiveBookChanged() = 0;
    // Status pane text in the program's 8-bit code.
    virtual void SetStatusPaneText(int pane, const std::string& text) = 0;
    // Brings the window to the front, maximised (a second start asked for it).
    virtual void ShowRunning() = 0;
    virtual void CloseFrame() = 0;
};

}  // namespace vlm
