#pragma once
// Control ids and help ids of the kit's windows, and the help pair a right
// click on a control sets.
class QWidget;

namespace vlm::kit {

// The control id a kit window was given (0 for none), and the help id of the
// dialog or page that holds a widget.
int controlIdOf(const QWidget* widget);
int helpIdOf(const QWidget* widget);
// Sets the help pair for a right click on a control; nothing is shown.
void rightClickHelp(QWidget* control);

}  // namespace vlm::kit
