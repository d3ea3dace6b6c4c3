#include "frame/ui/frame_sheets.h"

long long FrameMessageLink::sheetEvent(SheetEvent event, WindowHandle sheet, int page) {
    // A handler may add another while it runs: walk by index over a copy.
    const auto handlers = m_handlers;
    for (const auto& h : handlers)
        if (const auto answer = h(event, sheet, page)) return *answer;
    return 1;
}

void FrameMessageLink::activeBookChanged(WindowHandle sheet) {
    if (onActiveBookChanged) onActiveBookChanged(sheet);
}

void FrameMessageLink::showBookIdentity(WindowHandle window, int book) {
    if (onShowBookIdentity) onShowBookIdentity(window, book);
}

void FrameMessageLink::command(int id) {
    if (onCommand) onCommand(id);
}
