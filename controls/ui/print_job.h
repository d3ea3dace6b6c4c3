#pragma once
// A print job that paints its own pages (a picture, a PDF document) sent
// where the program's prints go: the preview, the printer dialog, or a PDF
// file (print_destination.h).
#include <functional>

class QPrinter;
class QWidget;

namespace vlm::controls {

// paint draws every page on the printer (QPrinter::newPage between them).
// False when the user cancelled the printer dialog.
bool RunPrintJob(QWidget* owner, const std::function<void(QPrinter& printer)>& paint);

}  // namespace vlm::controls
