/*
 * Maps cursor resource numbers to standard Qt cursor shapes and keeps them in a fixed array.
 * loadCursors fills each slot through loadCursor in kCursorResources order, and cursorOf finds a
 * number's place in that list and returns the cursor in the same slot.
 */
#include "app/core/share_cursors.h"

#include <algorithm>

namespace vlm {

namespace {

Qt::CursorShape shapeOf(int resource) {
    switch (resource) {
    case 1500: return Qt::SizeAllCursor;  // scrolling both ways
    case 1501: return Qt::SizeVerCursor;  // scrolling up and down
    case 1502: return Qt::SizeHorCursor;  // scrolling sideways
    case 1503: return Qt::DragMoveCursor;
    case 1504: return Qt::ForbiddenCursor;  // no drop here
    // Any number not matched here, including ones outside kCursorResources, gets the arrow.
    case kGrabCursor: return Qt::ClosedHandCursor;
    case kHandCursor: return Qt::OpenHandCursor;
    default: return Qt::ArrowCursor;
    }
}

}  // namespace

CursorSet loadCursors() {
    CursorSet set;
    for (std::size_t i = 0; i < kCursorResources.size(); ++i) set[i] = loadCursor(kCursorResources[i]);
    return set;
}

QCursor loadCursor(int resource) { return QCursor(shapeOf(resource)); }

QCursor cursorOf(const CursorSet& set, int resource) {
    const auto* it = std::find(kCursorResources.begin(), kCursorResources.end(), resource);
    if (it == kCursorResources.end()) return QCursor(Qt::ArrowCursor);
    // The slot is the number's position in kCursorResources: 1342 is seventh, so it reads set[6].
    return set[static_cast<std::size_t>(it - kCursorResources.begin())];
}

}  // namespace vlm
