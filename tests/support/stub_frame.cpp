/*
 * Turns each FrameLink call into one FrameLogEntry, appended under a mutex so calls from several
 * threads keep their arrival order. Readers copy the log under the same lock, and stubFrame hands
 * out one process-wide instance that clear empties.
 */
#include "tests/support/stub_frame.h"

namespace vlm::test {

using controls::SheetEvent;
using controls::WindowHandle;

void StubFrame::note(FrameLogEntry entry) {
    std::lock_guard lock(mutex_);
    log_.push_back(entry);
}

long long StubFrame::sheetEvent(SheetEvent event, WindowHandle sheet, int page) {
    // Sent events return okAnswer, which a test can change to alter what the caller receives;
    // posted events return nothing.
    note({FrameLogEntry::Sent, controls::messageOf(event), sheet, page});
    return okAnswer;
}

void StubFrame::postedSheetEvent(SheetEvent event, WindowHandle sheet, int page) {
    note({FrameLogEntry::Posted, controls::messageOf(event), sheet, page});
}

void StubFrame::activeBookChanged(WindowHandle sheet) {
    note({FrameLogEntry::Sent, controls::UM_ACTIVE_BOOK_CHANGED, sheet, 0});
}

void StubFrame::showBookIdentity(WindowHandle window, int book) {
    note({FrameLogEntry::Sent, controls::UM_SHOW_BOOK_IDENTITY, window, book});
}

// A command keeps its id in the message field, so messages() mixes UM_ numbers and command ids in
// call order.
void StubFrame::command(int id) { note({FrameLogEntry::Command, id, 0, 0}); }

std::vector<FrameLogEntry> StubFrame::log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<int> StubFrame::messages() const {
    std::lock_guard lock(mutex_);
    std::vector<int> out;
    for (const auto& e : log_) out.push_back(e.message);
    return out;
}

void StubFrame::clear() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

// A function-local static, built on the first call and shared by every caller after that.
StubFrame& stubFrame() {
    static StubFrame stub;
    return stub;
}

}  // namespace vlm::test
