#pragma once
// The seven cursors the program loads once its main window exists: the
// scroll and drag cursors 1500-1504, the grab cursor 1505 shown while a
// picture is dragged and the hand cursor 1342 over a picture.
#include <QCursor>

#include <array>

namespace vlm {

inline constexpr std::array<int, 7> kCursorResources{1500, 1501, 1502, 1503, 1504, 1505, 1342};
inline constexpr int kHandCursor = 1342, kGrabCursor = 1505, kDragCursor = 1503;

using CursorSet = std::array<QCursor, kCursorResources.size()>;

// The cursors of kCursorResources, in that order.
CursorSet loadCursors();
// The cursor of a resource number from set; the arrow for a number not loaded.
QCursor cursorOf(const CursorSet& set, int resource);
// One cursor of kCursorResources as loadCursors makes it; the arrow for
// another number.
QCursor loadCursor(int resource);

}  // namespace vlm
