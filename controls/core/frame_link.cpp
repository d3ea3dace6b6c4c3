/*
 * Routes what sheets and book windows report to the one registered FrameLink, looking it up at
 * each call. setMainFrame neither takes nor frees the frame. postFrameSheetEvent queues its call
 * on the application object, so the call runs after the current event.
 */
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
    // Reached only for a value outside the enum; 0 names no message.
    return 0;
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
    // With no application object there is no event loop to deliver to, and the event is dropped.
    QObject* target = QCoreApplication::instance();
    if (!target) return;
    // The frame is looked up at delivery, so a frame must still be registered then.
    QMetaObject::invokeMethod(
        target,
        [event, sheet, page] { mainFrame().postedSheetEvent(event, sheet, page); },
        Qt::QueuedConnection);
}

void frameActiveBookChanged(WindowHandle sheet) { mainFrame().activeBookChanged(sheet); }

void frameShowBookIdentity(WindowHandle window, int book) { mainFrame().showBookIdentity(window, book); }

void frameCommand(int id) { mainFrame().command(id); }

}  // namespace vlm::controls
