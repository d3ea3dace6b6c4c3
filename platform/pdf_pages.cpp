#include "platform/pdf_pages.h"

#include <QCoreApplication>
#include <QLibrary>

#include <mutex>

namespace vlm::pdf {

namespace {

using OpenFunction = PdfPages* (*)(const std::string& bytes, std::string& error);

struct Renderer {
    OpenFunction open = nullptr;
    std::string error;
};

// The renderer's module, loaded once, the first time a document is opened:
// beside the program, or where the build wrote it (tests and benchmarks run
// from folders of their own).
const Renderer& renderer() {
    static Renderer r;
    static std::once_flag once;
    std::call_once(once, [] {
#ifdef VLM_PDF_MODULE_NAME
        QStringList places;
        if (QCoreApplication::instance())
            places << QCoreApplication::applicationDirPath() + QStringLiteral("/" VLM_PDF_MODULE_NAME);
        places << QStringLiteral(VLM_PDF_MODULE_PATH);
        for (const QString& place : places) {
            QLibrary module(place);
            // The module stays loaded: the documents it made use its code.
            module.setLoadHints(QLibrary::PreventUnloadHint);
            if (auto f = reinterpret_cast<OpenFunction>(module.resolve("vlm_pdf_open"))) {
                r.open = f;
                return;
            }
            r.error = "the PDF renderer cannot be loaded: " + module.errorString().toStdString();
        }
#else
        r.error = "the program was built without a PDF renderer";
#endif
    });
    return r;
}

}  // namespace

bool Available() { return renderer().open != nullptr; }

std::unique_ptr<PdfPages> PdfPages::Open(const std::string& bytes, std::string& error) {
    const Renderer& r = renderer();
    if (!r.open) {
        error = r.error;
        return nullptr;
    }
    return std::unique_ptr<PdfPages>(r.open(bytes, error));
}

}  // namespace vlm::pdf
