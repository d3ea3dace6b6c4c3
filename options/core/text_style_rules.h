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

// Face, size and look of style 0 copied whole into style 1 (the choice of style 0).
void copyStyleZeroFont(TextStyleArray& styles);

}  // namespace vlm::options
