/*
 * Joins the parts of a copy-with-reference into one clipboard text. Each block follows the
 * splitter, and lone line feeds in the selection become CR LF.
 */
#include "reader/core/copy_with_reference.h"

namespace vlm::reader {

namespace {

// A line feed not already preceded by a CR gets one, so existing CR LF pairs stay unchanged.
std::string withCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace

std::string copyWithReferenceText(const CopyWithReference& p) {
    return p.header + p.splitter + p.reference + "\r\n" + p.splitter + withCrLf(p.selectedText) + "\r\n" +
           p.splitter + p.bookLabel + "\r\n" + p.description;
}

}  // namespace vlm::reader
