#pragma once
// The numbered messages and commands that dialogs, pages and sheets send to
// the main frame: the wiring registers where they go, the frame itself once
// made. Tests register the stub frame, which logs what it was sent.
#include <cstdint>
#include <mutex>
#include <vector>

namespace vlm::controls {

constexpr int kWmUser = 0x0400;
constexpr int UM_SHEET_CLOSED = kWmUser + 2;
constexpr int UM_SHEET_DEACTIVATED = kWmUser + 3;
constexpr int UM_SHEET_APPLY = kWmUser + 6;
constexpr int UM_SHEET_OK = kWmUser + 8;
constexpr int UM_ACTIVE_BOOK_CHANGED = kWmUser + 9;
constexpr int UM_SHEET_CANCEL = kWmUser + 10;
// A book's identity, asked for by a book window (wParam the window, lParam the book).
constexpr int UM_SHOW_BOOK_IDENTITY = kWmUser + 20;

class FrameLink {
public:
    virtual ~FrameLink() = default;
    // wParam identifies the sending window; the answer is the frame's.
    virtual long long sendMessage(int message, std::uintptr_t wParam, long long lParam) = 0;
    virtual void command(int id) = 0;
};

struct FrameLogEntry {
    enum Kind { Sent, Posted, Command } kind = Sent;
    int message = 0;  // the command id for Command
    std::uintptr_t wParam = 0;
    long long lParam = 0;
};

// Logs every message and command; answers messages with okAnswer.
class StubFrame : public FrameLink {
public:
    long long sendMessage(int message, std::uintptr_t wParam, long long lParam) override;
    void command(int id) override;
    void notePosted(int message, std::uintptr_t wParam, long long lParam);
    std::vector<FrameLogEntry> log() const;
    std::vector<int> messages() const;  // message numbers and command ids, in order
    void clear();

    long long okAnswer = 1;

private:
    mutable std::mutex mutex_;
    std::vector<FrameLogEntry> log_;
};

FrameLink& mainFrame();
void setMainFrame(FrameLink* frame);  // nullptr unregisters
StubFrame& stubFrame();

long long sendToFrame(int message, std::uintptr_t wParam, long long lParam);
// Delivered from the GUI thread's event loop, after the current event.
void postToFrame(int message, std::uintptr_t wParam, long long lParam);
void frameCommand(int id);

}  // namespace vlm::controls
