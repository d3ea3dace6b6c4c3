#pragma once
// Where a caret may stand in a shaped run: stops of one or more characters
// (a letter with its marks, or each letter of a ligature), each with its
// horizontal extent from the run's left edge.
#include "platform/script/shape.h"

#include <vector>

namespace vlm {

struct CaretStop {
    int firstChar = 0;
    int charCount = 0;
    qreal left = 0;
    qreal right = 0;
};

// Stops in logical order; empty when the shaping data do not fit together.
std::vector<CaretStop> caretStops(const ShapedText& shaped);
// The run's width: the sum of its advances.
qreal runWidth(const ShapedText& shaped);

}  // namespace vlm
