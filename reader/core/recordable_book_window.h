#pragma once
// What the frame's close asks of an open book window so that the next start
// can open it again where it was.
struct WindowRecord;

namespace vlm::reader {

class RecordableBookWindow {
public:
    virtual ~RecordableBookWindow() = default;
    // Stores the window's own placement (its panes), then fills the record's
    // book (1-based) and the first shown and caret positions of its main text
    // view. The record already holds the child window's placement, which the
    // window may correct.
    virtual void SaveForNextStart(WindowRecord& record) = 0;
};

}  // namespace vlm::reader
