#pragma once
// The main frame of the test programs: it logs every call it is told, in
// order, under the frame message's number, and answers sheet events with
// okAnswer. The test entry registers it where no frame is.
#include "controls/core/frame_link.h"

#include <mutex>
#include <vector>

namespace vlm::test {

struct FrameLogEntry {
    enum Kind { Sent, Posted, Command } kind = Sent;
    int message = 0;  // the UM_... number of the call; the command id for Command
    controls::WindowHandle sender = 0;
    int value = 0;  // the sheet's active page, or the book
};

class StubFrame : public controls::FrameLink {
public:
    long long sheetEvent(controls::SheetEvent event, controls::WindowHandle sheet, int page) override;
    void postedSheetEvent(controls::SheetEvent event, controls::WindowHandle sheet, int page) override;
    void activeBookChanged(controls::WindowHandle sheet) override;
    void showBookIdentity(controls::WindowHandle window, int book) override;
    void command(int id) override;
    std::vector<FrameLogEntry> log() const;
    std::vector<int> messages() const;  // message numbers and command ids, in order
    void clear();

    long long okAnswer = 1;

private:
    void note(FrameLogEntry entry);
    mutable std::mutex mutex_;
    std::vector<FrameLogEntry> log_;
};

StubFrame& stubFrame();

}  // namespace vlm::test
