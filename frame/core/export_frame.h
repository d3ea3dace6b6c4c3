#pragma once
// The header and footer around every exported or printed text or HTML file:
// in HTML a style sheet of the sixteen dialog styles, a right-to-left
// paragraph and the user's header, splitter and footer texts; in plain text
// only the user's texts.
#include "app/core/style_defaults.h"

#include <string>

namespace vlm::frame {

// printing: the file is written for printing, where the program's own face
// names need no fallback. charset: the name of the program's 8-bit code, in
// which every exporter writes its texts (exportCharset).
std::string exportHeader(const DialogStyleSet& styles, bool html, bool printing,
                         const std::string& charset = "windows-1256");
std::string exportFooter(const DialogStyleSet& styles, bool html);

// A text for an HTML body: escaped, its line breaks as "<br>".
std::string htmlLines(const std::string& text);

}  // namespace vlm::frame
