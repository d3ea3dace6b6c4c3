#pragma once
// Cutting a shaped run at cluster boundaries and laying shaped pieces side by
// side, faces included: a run cut at a line end, or pieced together from
// several faces, needs no second shaping.
#include "platform/script/shape.h"

#include <memory>
#include <vector>

namespace vlm {

// The glyphs of characters [from, from + count) of whole, a run of their own;
// null when the clusters do not allow a clean cut there.
std::shared_ptr<ShapedText> sliceShaped(const ShapedText& whole, int from, int count);

// A shaped piece and the character where it starts in the text put together.
struct ShapedPart {
    const ShapedText* shaped = nullptr;
    int start = 0;
};

// Lays the parts' glyphs side by side as shaping the whole text lays them:
// in logical order, or the last part first for right-to-left glyphs in
// visual order; clusters move by where each part's glyphs land. Only the
// glyph arrays and the cluster map of out are set.
void joinGlyphs(const std::vector<ShapedPart>& parts, const ScriptAnalysis& analysis, int charCount, ShapedText& out);

// Puts parts (in logical order, covering charCount characters) together as
// shaping the whole text in analysis lays out glyphs. Glyphs whose face is
// not baseFont are recorded in out.otherFaces. Caret stops are not set.
void joinShaped(const std::vector<ShapedPart>& parts, const ScriptAnalysis& analysis, int charCount,
                const std::shared_ptr<const ScriptFont>& baseFont, ShapedText& out);

}  // namespace vlm
