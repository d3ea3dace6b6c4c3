/*
 * Sends one print job to the destination held in printDestination(); the caller's paint function
 * draws the pages on a high-resolution printer.
 */
#include "controls/ui/print_job.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/print_destination.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace vlm::controls {

bool RunPrintJob(QWidget* owner, const std::function<void(QPrinter& printer)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    const PrintDestination& destination = printDestination();
    switch (destination.target) {
    // No dialog: the pages go straight into the destination's PDF file, and the job counts as
    // done.
    case PrintTarget::PdfFile:
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(destination.pdfPath));
        paint(printer);
        return true;
    case PrintTarget::Dialog: {
        QPrintDialog dialog(&printer, owner);
        // A cancelled printer dialog paints nothing.
        if (dialog.exec() != QDialog::Accepted) return false;
        paint(printer);
        return true;
    }
    case PrintTarget::Preview: {
        QPrintPreviewDialog preview(&printer, owner);
        preview.setObjectName("printPreview");
        preview.setWindowTitle(vlm::controls::uiText(vlm::ui_string::kPrintPreview));
        // The preview asks for the pages on the printer it passes in, each time it needs them;
        // paint is captured by reference and outlives exec.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&](QPrinter* target) { paint(*target); });
        // True only when the preview is accepted.
        return preview.exec() == QDialog::Accepted;
    }
    }
    // Reached only for a target outside the three cases.
    return false;
}

}  // namespace vlm::controls
