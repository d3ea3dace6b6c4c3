#pragma once
// Between characters and x positions within one shaped run; x counts from
// the run's left edge. A caret stands at the leading edge of a character (its
// left in left-to-right runs, its right in right-to-left ones) or at its
// trailing edge; marks share the edges of the letter they sit on.
#include "platform/script/shape.h"
#include "platform/script/status.h"

#include <vector>

namespace vlm {

// Width of each character: a letter carries its marks' width, a ligature's
// width is split among its letters.
ScriptStatus ScriptGetLogicalWidths(const ShapedText& shaped, std::vector<qreal>& widths);

// x of the leading (trailing false) or trailing edge of character cp. A cp
// before the run gives its start edge, one past it its end edge.
ScriptStatus ScriptCPtoX(int cp, bool trailing, const ShapedText& shaped, qreal& x);

// The character at x and whether x is in its trailing half; trailing then
// holds how many characters share the caret stop, so cp + trailing is the
// caret position. Before the run's start: cp -1, trailing 1; past its end:
// cp = character count, trailing 0.
ScriptStatus ScriptXtoCP(qreal x, const ShapedText& shaped, int& cp, int& trailing);

}  // namespace vlm
