#pragma once
// Font fallback a cluster at a time: only the clusters a face shaped into
// empty boxes take another face's glyphs.
#include "platform/script/shape.h"

#include <string_view>

namespace vlm {

// Gives each cluster of shaped (text as the shaper saw it, in shaped.font)
// that holds an empty box the glyphs of the first installed face that has all
// of its characters; clusters no face has keep their boxes. Consecutive
// clusters of one face are shaped together. Caret stops are not touched.
void fallBackPerCluster(std::u16string_view text, ShapedText& shaped);

}  // namespace vlm
