#include "controls/core/frame_link.h"

#include "controls/core/main_frame_registration.h"
#include "platform/missing_registration.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vlm::controls {

namespace {

FrameLink* g_frame = nullptr;

}  // namespace

int messageOf(SheetEvent event) {
    switch (event) {
    case SheetEvent::Closed: return UM_SHEET_CLOSED;
    case SheetEvent::Deactivated: return UM_SHEET_DEACTIVATED;
    case SheetEvent::Applied: return UM_SHEET_APPLY;
    case SheetEvent::Ok: return UM_SHEET_OK;
    case SheetEvent::Cancelled: return UM_SHEET_CANCEL;
    }
    return 0;
}

void StubFrame::note(FrameLogEntry entry) {
    std::lock_guard lock(mutex_);
    log_.push_back(entry);
}

long long StubFrame::sheetEvent(SheetEvent event, WindowHandle sheet, int page) {
    note({FrameLogEntry::Sent, messageOf(event), sheet, page});
    return okAnswer;
}

void StubFrame::activeBookChanged(WindowHandle sheet) { note({FrameLogEntry::Sent, UM_ACTIVE_BOOK_CHANGED, sheet, 0}); }

void StubFrame::showBookIdentity(WindowHandle window, int book) {
    note({FrameLogEntry::Sent, UM_SHOW_BOOK_IDENTITY, window, book});
}

void StubFrame::command(int id) { note({FrameLogEntry::Command, id, 0, 0}); }

void StubFrame::notePosted(SheetEvent event, WindowHandle sheet, int page) {
    note({FrameLogEntry::Posted, messageOf(event), sheet, page});
}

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

StubFrame& stubFrame() {
    static StubFrame stub;
    return stub;
}

FrameLink& mainFrame() {
    if (!g_frame) vlm::missingRegistration("the main frame's messages");
    return *g_frame;
}

bool mainFrameRegistered() { return g_frame != nullptr; }

void setMainFrame(FrameLink* frame) { g_frame = frame; }

long long frameSheetEvent(SheetEvent event, WindowHandle sheet, int page) {
    return mainFrame().sheetEvent(event, sheet, page);
}

void postFrameSheetEvent(SheetEvent event, WindowHandle sheet, int page) {
    QObject* target = QCoreApplication::instance();
    if (!target) return;
    QMetaObject::invokeMethod(
        target,
        [event, sheet, page] {
            FrameLink& frame = mainFrame();
            if (&frame == &stubFrame()) stubFrame().notePosted(event, sheet, page);
            else frame.sheetEvent(event, sheet, page);
        },
        Qt::QueuedConnection);
}

void frameActiveBookChanged(WindowHandle sheet) { mainFrame().activeBookChanged(sheet); }

void frameShowBookIdentity(WindowHandle window, int book) { mainFrame().showBookIdentity(window, book); }

void frameCommand(int id) { mainFrame().command(id); }

}  // namespace vlm::controls
