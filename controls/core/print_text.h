#pragma once
// What the printer does to a text before it lays it out: plain text gets one
// LF per line end and a closing one; the page-number line is cut into pieces
// that fit the page's width.
#include <functional>
#include <string>
#include <vector>

namespace vlm::controls {

// CR LF and a lone CR become LF; a text that does not end in LF gets one.
// An empty text stays empty: there is nothing to print.
std::string NormalisePrintLineEnds(std::string text);

// The page-number line: the text before, the number, the text after.
std::string PageNumberText(const std::string& before, int page, const std::string& after);

// Pieces of text no wider than width (measured by widthOf), each cut at the
// last blank of the longest prefix that fits, the blank starting the next
// piece; a prefix without a blank is cut where it stops fitting, and at least
// one character goes into every piece.
std::vector<std::string> BreakPageNumberText(const std::string& text, int width,
                                             const std::function<int(const std::string&)>& widthOf);

}  // namespace vlm::controls
