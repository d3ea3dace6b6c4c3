#pragma once
// A message's text is written as whole sentences on one line; a line wider
// than a message box may be is broken where a reader expects it: at a blank,
// never inside a path framed for a sentence (it must read as one piece).
#include <functional>
#include <string>
#include <vector>

namespace vlm::controls {

// line (the program's code) in pieces no wider than maxWidth where a blank
// allows it; a word wider than maxWidth stands alone. widthOf measures a piece
// as it is drawn. The pieces hold every character but the blanks they were
// broken at.
std::vector<std::string> wrapMessageLine(const std::string& line, int maxWidth,
                                         const std::function<int(const std::string&)>& widthOf);

}  // namespace vlm::controls
