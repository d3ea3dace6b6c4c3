#pragma once
// Control ids and help ids of the kit's windows, and the help pair a right
// click on a control sets.
class QMouseEvent;
class QWidget;

namespace vlm::controls {

// The control id a kit window was given (0 for none), and the help id of the
// dialog or page that holds a widget.
int controlIdOf(const QWidget* widget);
int helpIdOf(const QWidget* widget);
// Sets the help pair for a right click on a control; nothing is shown.
void rightClickHelp(QWidget* control);
// A right click in a dialog or page whose help id is windowId sets the pair
// for the control under the pointer; true when the click was taken.
bool rightClickHelpIn(QWidget* window, int windowId, const QMouseEvent* event);

}  // namespace vlm::controls
