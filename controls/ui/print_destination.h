#pragma once
// Where a print job goes: the preview (whose print button leads to the
// printer dialog), straight to the printer dialog, or a PDF file without any
// dialog (automated runs).
#include <string>

namespace vlm::controls {

enum class PrintTarget { Preview, Dialog, PdfFile };

struct PrintDestination {
    PrintTarget target = PrintTarget::Preview;
    std::string pdfPath;  // PdfFile only
};

PrintDestination& printDestination();

}  // namespace vlm::controls
