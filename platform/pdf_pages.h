#pragma once
// The pages of a PDF document, drawn as pictures (for printing), through
// Poppler's Qt renderer. Built without Poppler, no document opens and
// Available() says so.
#include <QImage>
#include <QSizeF>

#include <memory>
#include <string>

namespace vlm::pdf {

// True when the program was built with a PDF renderer.
bool Available();

class PdfPages {
public:
    // The document held in bytes; null (and the reason) when it cannot be read.
    static std::unique_ptr<PdfPages> Open(const std::string& bytes, std::string& error);
    virtual ~PdfPages() = default;

    virtual int Count() const = 0;
    // The page's size in points (1/72 inch).
    virtual QSizeF PageSize(int page) const = 0;
    // The page drawn at dpi dots per inch; a null image when it cannot be drawn.
    virtual QImage Render(int page, double dpi) const = 0;
};

}  // namespace vlm::pdf
