#pragma once
// A piece of text in one style. The engine's style-run list covers its whole
// text with them; a laid-out line holds item runs, where the piece is also one
// item of the itemisation and the analysis is that item's.
#include "platform/script/analysis.h"
#include "platform/script/shape.h"

#include <memory>

struct StyleRun {
    int count = 0;
    int style = 0;
    vlm::ScriptAnalysis analysis;
    // The run shaped by the layout that made it (item runs only).
    std::shared_ptr<const vlm::ShapedText> shaped;
    int width = 0;
};
