#include "frame/ui/frame_sheets.h"

long long FrameMessageLink::sendMessage(int message, std::uintptr_t wParam, long long lParam) {
    // A handler may add another while it runs: walk by index over a copy.
    const auto handlers = m_handlers;
    for (const auto& h : handlers)
        if (const auto answer = h(message, wParam, lParam)) return *answer;
    return 1;
}

void FrameMessageLink::command(int id) {
    if (onCommand) onCommand(id);
}
