#pragma once
// What dialogs, pages, sheets and book windows tell the main frame, one call
// each: the wiring registers where they go, the frame itself once made.
#include <cstdint>

namespace vlm::controls {

// The numbers of the frame's messages, by which a log of the calls names them.
constexpr int kWmUser = 0x0400;
constexpr int UM_SHEET_CLOSED = kWmUser + 2;
constexpr int UM_SHEET_DEACTIVATED = kWmUser + 3;
constexpr int UM_SHEET_APPLY = kWmUser + 6;
constexpr int UM_SHEET_OK = kWmUser + 8;
constexpr int UM_ACTIVE_BOOK_CHANGED = kWmUser + 9;
constexpr int UM_SHEET_CANCEL = kWmUser + 10;
constexpr int UM_SHOW_BOOK_IDENTITY = kWmUser + 20;

// What a sheet tells of itself: its close box, its deactivation, its
// Apply, OK and Cancel buttons.
enum class SheetEvent { Closed, Deactivated, Applied, Ok, Cancelled };
int messageOf(SheetEvent event);  // the event's UM_SHEET_... number

// Sheets and windows name themselves by their handle (QWidget::winId-like, 0 for none).
using WindowHandle = std::uintptr_t;

class FrameLink {
public:
    virtual ~FrameLink() = default;
    // A sheet's event, with the index of its active page; the answer is the
    // frame's (for OK: 0 keeps the sheet open).
    virtual long long sheetEvent(SheetEvent event, WindowHandle sheet, int page) = 0;
    // A sheet's event delivered later from the event loop (postFrameSheetEvent),
    // whose answer no one waits for.
    virtual void postedSheetEvent(SheetEvent event, WindowHandle sheet, int page) { sheetEvent(event, sheet, page); }
    // The active book window changed (sheet 0), or the sheet of that handle became active.
    virtual void activeBookChanged(WindowHandle sheet) = 0;
    // A book window asks for the identity of the book it shows.
    virtual void showBookIdentity(WindowHandle window, int book) = 0;
    virtual void command(int id) = 0;
};

FrameLink& mainFrame();
void setMainFrame(FrameLink* frame);  // nullptr unregisters

long long frameSheetEvent(SheetEvent event, WindowHandle sheet, int page);
// Delivered from the GUI thread's event loop, after the current event.
void postFrameSheetEvent(SheetEvent event, WindowHandle sheet, int page);
void frameActiveBookChanged(WindowHandle sheet);
void frameShowBookIdentity(WindowHandle window, int book);
void frameCommand(int id);

}  // namespace vlm::controls
