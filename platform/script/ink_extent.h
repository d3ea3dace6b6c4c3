#pragma once
// How far a line's ink reaches past its advance box: Arabic initial and final
// forms (the stroke of an initial noon, the tail of a final meem) and italic
// letters overhang their advances. Right-aligned texts keep this much inside
// their rectangles so no clip cuts a letter.
#include "platform/script/string_analysis.h"

namespace vlm {

struct InkOverhang {
    int left = 0;   // pixels of ink left of the line's left edge
    int right = 0;  // pixels of ink right of its right edge (width)
};

InkOverhang ScriptStringInkOverhang(const ScriptStringAnalysis& analysis);

}  // namespace vlm
