#pragma once
// Splitting text into items: runs of one bidirectional level and one script.
// European digits in an Arabic context become items of native digits when the
// state asks for digit substitution.
#include "platform/script/analysis.h"
#include "platform/script/status.h"

#include <QStringView>

#include <vector>

namespace vlm {

// Items of text in logical order, followed by the end item (charPos = length).
// maxItems bounds the item count (the end item not counted): more gives OutOfMemory.
ScriptStatus ScriptItemize(QStringView text, int maxItems, const ScriptControl& control, const ScriptState& state,
                           std::vector<ScriptItem>& items);

}  // namespace vlm
