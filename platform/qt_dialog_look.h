#pragma once
// Qt's own dialogs (file, folder, print) in a right-to-left interface: a
// path, a size and a date keep their left-to-right order inside the
// mirrored dialog, the date column is wide enough for the whole date, and
// each button is wide enough for its translated text.
class QWidget;

namespace vlm {

// Watches every window the application shows and fits Qt's dialogs as they
// open. Installing twice installs once.
void installQtDialogLook();

// Fits one dialog now (what the watcher does when a dialog opens).
void fitQtDialog(QWidget* dialog);

}  // namespace vlm
