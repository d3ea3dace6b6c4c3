/*
 * Replaces clusters of a shaped run that came out as glyph 0 with the same characters shaped in a
 * fallback face. fallBackPerCluster splits the run into clusters and the glyphs each one owns,
 * then asks findFallbackFont for a face for each boxed cluster. Neighbouring clusters with the
 * same face, or with none, become one piece. Kept pieces are sliced from the original and the
 * others are shaped anew. The pieces are joined into one run that replaces the input. When a piece
 * cannot be made, the run is left as it was.
 */
#include "platform/script/cluster_fallback.h"

#include "platform/script/fallback.h"
#include "platform/script/shape_face.h"
#include "platform/script/shaped_parts.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vlm {
namespace {

struct Cluster {
    int start = 0;  // characters [start, end)
    int end = 0;
    std::shared_ptr<const ScriptFont> face;  // null: stays in the run's face
};

std::u32string visibleCodePoints(std::u16string_view text) {
    std::u32string out;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n;) {
        char32_t cp;
        U16_NEXT(text.data(), i, n, cp);
        // Duplicates and ignorable code points are dropped; the rest are sorted ascending.
        if (!isIgnorable(cp) && out.find(cp) == std::u32string::npos) out.push_back(cp);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Clusters in logical order with the glyphs each one owns.
std::vector<Cluster> clustersOf(const ShapedText& shaped, std::vector<std::pair<int, int>>& glyphRanges) {
    std::vector<Cluster> clusters;
    const int chars = shaped.charCount();
    const int glyphs = shaped.glyphCount();
    // A cluster is a span of characters with the same cluster map entry: map [0,0,1,3] gives
    // [0,2), [2,3) and [3,4).
    for (int i = 0; i < chars;) {
        int end = i + 1;
        while (end < chars && shaped.clusterMap[static_cast<std::size_t>(end)] ==
                                  shaped.clusterMap[static_cast<std::size_t>(i)])
            ++end;
        clusters.push_back({i, end, nullptr});
        i = end;
    }
    // Glyphs in logical order run up to the next cluster's first glyph; in
    // visual right-to-left order up to the previous cluster's.
    const bool logicalGlyphs = !shaped.analysis.rtl() || shaped.analysis.glyphsReversed();
    glyphRanges.clear();
    for (std::size_t k = 0; k < clusters.size(); ++k) {
        const int first = shaped.clusterMap[static_cast<std::size_t>(clusters[k].start)];
        int last = glyphs;
        if (logicalGlyphs && k + 1 < clusters.size())
            last = shaped.clusterMap[static_cast<std::size_t>(clusters[k + 1].start)];
        else if (!logicalGlyphs && k > 0)
            last = shaped.clusterMap[static_cast<std::size_t>(clusters[k - 1].start)];
        // The max keeps an out-of-order map from giving an inverted range.
        glyphRanges.emplace_back(first, std::max(first, last));
    }
    return clusters;
}

}  // namespace

void fallBackPerCluster(std::u16string_view text, ShapedText& shaped) {
    if (!shaped.font || static_cast<int>(text.size()) != shaped.charCount()) return;
    std::vector<std::pair<int, int>> glyphRanges;
    std::vector<Cluster> clusters = clustersOf(shaped, glyphRanges);
    bool any = false;
    for (std::size_t k = 0; k < clusters.size(); ++k) {
        const auto [first, last] = glyphRanges[k];
        bool box = false;
        // Glyph 0 is the face's missing-glyph box.
        for (int g = first; g < last && !box; ++g) box = shaped.glyphs[static_cast<std::size_t>(g)] == 0;
        if (!box) continue;
        const std::u16string_view chars = text.substr(static_cast<std::size_t>(clusters[k].start),
                                                      static_cast<std::size_t>(clusters[k].end - clusters[k].start));
        const std::u32string codePoints = visibleCodePoints(chars);
        // A cluster of ignorables only has nothing to look up.
        if (codePoints.empty()) continue;
        clusters[k].face = findFallbackFont(shaped.font->familyName(), shaped.analysis.script(), codePoints,
                                            shaped.font->pixelSize());
        any = any || clusters[k].face;
    }
    if (!any) return;

    // Pieces of one face each: kept clusters cut from the run, the others shaped anew.
    std::vector<std::shared_ptr<const ShapedText>> pieces;
    std::vector<ShapedPart> parts;
    for (std::size_t k = 0; k < clusters.size();) {
        std::size_t last = k;
        while (last + 1 < clusters.size() && clusters[last + 1].face == clusters[k].face) ++last;
        const int start = clusters[k].start, count = clusters[last].end - start;
        std::shared_ptr<const ShapedText> piece;
        if (!clusters[k].face) {
            piece = sliceShaped(shaped, start, count);
        } else {
            auto fresh = std::make_shared<ShapedText>();
            // The analysis is copied before shaping so the new piece keeps the run's script and
            // direction.
            fresh->analysis = shaped.analysis;
            shapeWithFace(clusters[k].face, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)),
                          shaped.analysis, *fresh);
            piece = std::move(fresh);
        }
        if (!piece) return;  // the boxes stay rather than a garbled run
        // parts holds raw pointers; pieces keeps their objects alive until joinShaped has run.
        parts.push_back({piece.get(), start});
        pieces.push_back(std::move(piece));
        k = last + 1;
    }
    ShapedText joined;
    joinShaped(parts, shaped.analysis, shaped.charCount(), shaped.font, joined);
    // Caret stops are per character and the characters are unchanged, so the original ones carry
    // over.
    joined.caretStop = std::move(shaped.caretStop);
    // Every cluster in one other face: a run of that face.
    if (joined.otherFaces.size() == 1 && joined.otherFaces[0].glyphCount == joined.glyphCount()) {
        joined.font = joined.otherFaces[0].font;
        joined.otherFaces.clear();
    }
    joined.usedFallback = true;
    shaped = std::move(joined);
}

}  // namespace vlm
