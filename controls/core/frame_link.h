#pragma once
// What dialogs, pages, sheets and book windows tell the main frame, one call
// each: the wiring registers where they go, the frame itself once made.
// Tests register the stub frame, which logs what it was told.
#include <cstdint>
#include <mutex>
#include <vector>

namespace vlm::controls {

// The numbers of the frame's messages, kept as the names of the stub
// frame's log entries.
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
    // The active book window changed (sheet 0), or the sheet of that handle became active.
    virtual void activeBookChanged(WindowHandle sheet) = 0;
    // A book window asks for the identity of the book it shows.
    virtual void showBookIdentity(WindowHandle window, int book) = 0;
    virtual void command(int id) = 0;
};

struct FrameLogEntry {
    enum Kind { Sent, Posted, Command } kind = Sent;
    int message = 0;  // the UM_... number of the call; the command id for Command
    WindowHandle sender = 0;
    int value = 0;  // the sheet's active page, or the book
};

// Logs every call; answers sheet events with okAnswer.
class StubFrame : public FrameLink {
public:
    long long sheetEvent(SheetEvent event, WindowHandle sheet, int page) override;
    void activeBookChanged(WindowHandle sheet) override;
    void showBookIdentity(WindowHandle window, int book) override;
    void command(int id) override;
    void notePosted(SheetEvent event, WindowHandle sheet, int page);
    std::vector<FrameLogEntry> log() const;
    std::vector<int> messages() const;  // message numbers and command ids, in order
    void clear();

    long long okAnswer = 1;

private:
    void note(FrameLogEntry entry);
    mutable std::mutex mutex_;
    std::vector<FrameLogEntry> log_;
};

FrameLink& mainFrame();
void setMainFrame(FrameLink* frame);  // nullptr unregisters
StubFrame& stubFrame();

long long frameSheetEvent(SheetEvent event, WindowHandle sheet, int page);
// Delivered from the GUI thread's event loop, after the current event.
void postFrameSheetEvent(SheetEvent event, WindowHandle sheet, int page);
void frameActiveBookChanged(WindowHandle sheet);
void frameShowBookIdentity(WindowHandle window, int book);
void frameCommand(int id);

}  // namespace vlm::controls
