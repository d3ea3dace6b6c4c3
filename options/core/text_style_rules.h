#pragma once
// What the text-styles page lets the user change of each of the 24 text
// styles, and style 1 (highlighted main text) following style 0.
#include "app/core/style_defaults.h"

namespace vlm::options {

struct StyleChanges {
    bool textColor = false, backColor = false, faceAndLook = false, size = false;
};

StyleChanges textStyleChanges(int style);

// Style 1 takes style 0's face, size, weight, italic and underline.
void followStyleZero(TextStyleArray& styles);

// The plain text style of a book part (0 main text, 5 commentary, 9
// footnotes) changed its size from oldHeight: its card and search-hit styles
// that stood at that same size follow it, so marked text stays in the size
// of the line around it. A mark style the user gave a size of its own keeps it.
void marksFollowTextSize(TextStyleArray& styles, int style, int oldHeight);

// Face, size and look of style 0 copied whole into style 1 (the choice of style 0).
void copyStyleZeroFont(TextStyleArray& styles);

}  // namespace vlm::options
