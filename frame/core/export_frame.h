#pragma once
// The header and footer around every exported or printed text or HTML file:
// in HTML a style sheet of the sixteen dialog styles, a right-to-left
// paragraph and the user's header, splitter and footer texts; in plain text
// only the user's texts.
#include "app/core/style_defaults.h"

#include <string>

namespace vlm::frame {

// printing: the file is written for printing, where the program's own face
// names need no fallback.
std::string exportHeader(const DialogStyleSet& styles, bool html, bool printing);
std::string exportFooter(const DialogStyleSet& styles, bool html);

}  // namespace vlm::frame
