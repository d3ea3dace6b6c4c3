#pragma once
// One laid-out line: where it stands, which characters it holds and its item
// runs in drawing order, each with its offset from the line's first character
// and the x of its left edge.
#include "text/core/style_run.h"

#include <vector>

struct CTextline {
    int y = 0;
    int firstChar = 0;
    int charCount = 0;  // a paragraph's closing line feed belongs to its last line
    int height = 0;
    int width = 0;
    bool rightToLeft = true;          // its paragraph's direction: runs stand from the right edge
    std::vector<StyleRun> runs;       // drawing order
    std::vector<int> runOffsets;      // drawing order
    std::vector<int> runX;            // left edge of each run, drawing order

    int runCount() const { return static_cast<int>(runs.size()); }
    int lastChar() const { return firstChar + charCount - 1; }
};
