// Poppler's Qt renderer behind the PDF pages interface. It is built as a
// module of its own, which the program loads the first time it draws a PDF
// document (platform/pdf_pages.cpp): Poppler and the dozen libraries it
// brings (NSS, OpenJPEG, LCMS, TIFF, ...) are not loaded and relocated at
// every start.
#include "platform/pdf_pages.h"

#include <poppler-qt6.h>

namespace vlm::pdf {

namespace {
class PopplerPages : public PdfPages {
public:
    explicit PopplerPages(std::unique_ptr<Poppler::Document> document) : m_document(std::move(document)) {
        m_document->setRenderHint(Poppler::Document::Antialiasing);
        m_document->setRenderHint(Poppler::Document::TextAntialiasing);
    }
    int Count() const override { return m_document->numPages(); }
    QSizeF PageSize(int page) const override {
        const std::unique_ptr<Poppler::Page> p = m_document->page(page);
        return p ? p->pageSizeF() : QSizeF();
    }
    QImage Render(int page, double dpi) const override {
        const std::unique_ptr<Poppler::Page> p = m_document->page(page);
        return p ? p->renderToImage(dpi, dpi) : QImage();
    }

private:
    std::unique_ptr<Poppler::Document> m_document;
};

}  // namespace

}  // namespace vlm::pdf

// The module's one entry: the document held in bytes, or null and the reason.
extern "C" __attribute__((visibility("default"))) vlm::pdf::PdfPages* vlm_pdf_open(const std::string& bytes,
                                                                                   std::string& error) {
    std::unique_ptr<Poppler::Document> document =
        Poppler::Document::loadFromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!document || document->isLocked()) {
        error = document ? "the document is locked with a password" : "not a PDF document that can be read";
        return nullptr;
    }
    if (document->numPages() < 1) {
        error = "the document has no pages";
        return nullptr;
    }
    return new vlm::pdf::PopplerPages(std::move(document));
}
