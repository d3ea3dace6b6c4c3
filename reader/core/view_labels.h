#pragma once
// The page labels a book view shows beside its text, whose widest one sets
// the view's label width: every page label in the main text view; in the
// commentary and footnote views a prefix (their own UI string) followed by
// the label of each entry's main-text page.
#include <string>
#include <vector>

class CPageA;

namespace vlm::reader {

std::vector<std::string> viewLabelTexts(const CPageA& pages, int part, const std::string& prefix);

}  // namespace vlm::reader
