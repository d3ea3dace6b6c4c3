#pragma once
// Where a dialog or sheet opens: where it was when it was last hidden, or,
// the first time, centred on its owner's window (on the screen without one),
// inside the screen's free area. The toolkit's own placement guesses the
// window frame from whatever windows are shown, so a window would open at a
// different place each time.
#include <QPoint>

class QWidget;

namespace vlm::controls {

// Before the window shows (it is hidden): moves it to its place.
void applyOpeningPlace(QWidget* window);
// As the window hides: its place for the next opening, kept on the window.
void rememberOpeningPlace(QWidget* window);

// The frame's top-left corner that centres window on its owner's window.
QPoint centredOnOwner(const QWidget* window);

}  // namespace vlm::controls
