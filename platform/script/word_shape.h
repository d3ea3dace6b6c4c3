#pragma once
// Shaping a run in its primary face a piece at a time: words and the blanks
// between them are shaped alone and remembered, except where the face's
// lookups let two words act on each other across a blank, which are shaped
// together. The pieces add up to what shaping the whole run gives.
#include "platform/script/analysis.h"
#include "platform/script/font.h"

#include <memory>

#include <string_view>

namespace vlm {

struct ShapedText;

// Shapes text (as the shaper sees it) in font; complete as shapeWithFace
// answers. False when the run must be shaped whole (a face whose reach
// across blanks is not known, a piece the shaper removes entirely); out is
// then unspecified.
bool shapeByWords(const std::shared_ptr<const ScriptFont>& font, std::u16string_view text,
                  const ScriptAnalysis& analysis, ShapedText& out, bool& complete);

}  // namespace vlm
