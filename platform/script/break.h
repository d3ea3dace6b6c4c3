#pragma once
// Where lines may break, which characters are blanks, and where clusters and
// words start, for the characters of one run seen within its paragraph.
#include "platform/script/status.h"

#include <QStringView>

#include <vector>

namespace vlm {

struct LogicalAttributes {
    bool softBreak = false;   // a line may end before this character
    bool whiteSpace = false;
    bool charStop = false;    // a caret may stand before this character
    bool wordStop = false;    // a word starts here
};

// Attributes of text[start, start + count), with the whole paragraph as context.
ScriptStatus ScriptBreak(QStringView paragraph, int start, int count, std::vector<LogicalAttributes>& out);
// Only soft breaks and blanks (the other attributes stay false): what
// fitting lines needs, without the cluster and word passes.
ScriptStatus ScriptBreakLines(QStringView paragraph, int start, int count, std::vector<LogicalAttributes>& out);

}  // namespace vlm
