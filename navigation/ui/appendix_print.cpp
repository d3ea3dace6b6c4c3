/*
 * Sends an appendix entry's file to the printer according to the kind its stored name gives. Text
 * goes straight to the text-file printer without reading the bytes here. Pictures and PDF
 * documents are first read whole, then decoded and painted inside a print job. The caller gets
 * Printed, Unprintable or Failed, and on Failed the reason is in why.
 */
#include "navigation/ui/appendix_print.h"

#include "app/core/appendix_index.h"
#include "controls/ui/print_job.h"
#include "controls/ui/print_text_file.h"
#include "navigation/core/appendix_print_kind.h"
#include "platform/bounded_read.h"
#include "platform/image/cx_image.h"
#include "platform/image/picture_types.h"
#include "platform/pdf_pages.h"
#include "reader/ui/demo_view.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace vlm::nav {
namespace {

// Each page as large as fits the printer's page, centred, at the printer's
// resolution (at most 300 dots per inch, which keeps a page's picture small).
void paintPdf(QPrinter& printer, const vlm::pdf::PdfPages& pages) {
    QPainter painter(&printer);
    // The render resolution is the printer's, capped at 300: a 600 dpi printer gets 300 dpi page
    // images, while a 150 dpi printer gets 150.
    const double dpi = std::min(300, printer.resolution());
    for (int p = 0; p < pages.Count(); ++p) {
        // Only pages after the first start a new sheet, because the painter opened on the printer
        // already holds the first one.
        if (p > 0) printer.newPage();
        const QImage image = pages.Render(p, dpi);
        // A page that fails to render leaves its sheet blank instead of stopping the remaining
        // pages.
        if (image.isNull()) continue;
        const QRect page = painter.viewport();
        const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        // Scaling keeps the aspect ratio and centres the result: on a 1000x1400 viewport, a
        // 500x500 image becomes 1000x1000 drawn at (0, 200).
        painter.drawImage(QRect(QPoint((page.width() - size.width()) / 2, (page.height() - size.height()) / 2), size),
                          image);
    }
}

}  // namespace

AppendixPrint PrintAppendixFile(QWidget* owner, const std::string& path, const std::string& storedName,
                                std::string& why) {
    const AppendixPrintKind kind = appendixPrintKind(storedName);
    if (kind == AppendixPrintKind::Text) {
        vlm::controls::PrintTextFile(path, false);
        return AppendixPrint::Printed;
    }
    if (kind == AppendixPrintKind::Unprintable) return AppendixPrint::Unprintable;
    std::string bytes;
    if (readFileBounded(path, kAnyFileSize, bytes) != BoundedRead::Read) {
        why = "the file cannot be read";
        return AppendixPrint::Failed;
    }
    if (kind == AppendixPrintKind::Picture) {
        const std::string name = vlm::AppendixFileName(storedName);
        const auto dot = name.rfind('.');
        // The extension after the last dot is passed along with the type taken from the name; a
        // name without a dot passes an empty view.
        vlm::image::CxImage picture(bytes.data(), bytes.size(), vlm::image::TypeOfFileName(name),
                                    dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot + 1));
        if (!picture.IsValid()) {
            why = picture.GetLastError();
            return AppendixPrint::Failed;
        }
        const QImage image = picture.ToQImage();
        vlm::controls::RunPrintJob(owner, [&](QPrinter& printer) { CDemoView::PrintPicture(printer, image); });
        return AppendixPrint::Printed;
    }
    // A PDF document, when the program has a renderer for it.
    if (!vlm::pdf::Available()) return AppendixPrint::Unprintable;
    // why is handed to Open for its reason, and no pages means Failed.
    const std::unique_ptr<vlm::pdf::PdfPages> pages = vlm::pdf::PdfPages::Open(bytes, why);
    if (!pages) return AppendixPrint::Failed;
    vlm::controls::RunPrintJob(owner, [&](QPrinter& printer) { paintPdf(printer, *pages); });
    return AppendixPrint::Printed;
}

}  // namespace vlm::nav
