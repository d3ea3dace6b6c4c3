#pragma once
// What the start-up and the application object need of the main frame; the
// frame subsystem implements it.
#include <string>

namespace vlm {

class MainFrameInterface {
public:
    virtual ~MainFrameInterface() = default;
    // Applies the saved main-window placement, which shows the frame.
    virtual void ApplySavedPlacement() = 0;
    // Opens or activates the book window of the application's g_nOpen* fields
    // and shows its place; false when no window was opened.
    virtual bool OpenBookWindow() = 0;
    virtual void ActiveBookChanged() = 0;
    // Status pane text in the program's 8-bit code.
    virtual void SetStatusPaneText(int pane, const std::string& text) = 0;
    // Brings the window to the front, maximised (a second start asked for it).
    virtual void ShowRunning() = 0;
    virtual void CloseFrame() = 0;
};

}  // namespace vlm
