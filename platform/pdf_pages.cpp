#include "platform/pdf_pages.h"

#ifdef VLM_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

namespace vlm::pdf {

#ifdef VLM_HAVE_POPPLER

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

bool Available() { return true; }

std::unique_ptr<PdfPages> PdfPages::Open(const std::string& bytes, std::string& error) {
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
    return std::make_unique<PopplerPages>(std::move(document));
}

#else

bool Available() { return false; }

std::unique_ptr<PdfPages> PdfPages::Open(const std::string&, std::string& error) {
    error = "the program was built without a PDF renderer";
    return nullptr;
}

#endif

}  // namespace vlm::pdf
