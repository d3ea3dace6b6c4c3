#pragma once
// Shaping and placing one item: glyphs of the cache's face (or of a fallback
// face), the cluster each character belongs to, and glyph positions.
#include "platform/script/analysis.h"
#include "platform/script/cache.h"
#include "platform/script/status.h"

#include <QPointF>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace vlm {

struct GlyphAttributes {
    bool clusterStart = false;  // first glyph of its cluster in array order
    bool diacritic = false;     // a mark drawn over or under its base
    bool zeroWidth = false;
};

// Glyphs [firstGlyph, firstGlyph + glyphCount) of a run's array that come
// from another face than the run's own: clusters the run's face has no glyph for.
struct FaceRange {
    int firstGlyph = 0;
    int glyphCount = 0;
    std::shared_ptr<const ScriptFont> font;
};

struct ShapedText {
    ScriptAnalysis analysis;
    std::shared_ptr<const ScriptFont> font;  // the face of every glyph outside otherFaces
    std::vector<FaceRange> otherFaces;       // in array order, apart from each other
    std::vector<std::uint32_t> glyphs;       // left to right, unless analysis.glyphsReversed()
    std::vector<int> clusterMap;             // per character: the lowest glyph index of its cluster
    std::vector<std::uint8_t> caretStop;     // per character: 1 when a caret may stand before it
    std::vector<GlyphAttributes> attributes; // per glyph
    std::vector<qreal> advances;             // per glyph, pixels
    std::vector<QPointF> offsets;            // per glyph, pixels, y down
    bool usedFallback = false;               // some glyphs come from an installed face found for them

    int charCount() const { return static_cast<int>(clusterMap.size()); }
    int glyphCount() const { return static_cast<int>(glyphs.size()); }
    // The face glyph g of the array is drawn in.
    const std::shared_ptr<const ScriptFont>& faceOf(int glyph) const;
};

// Advance widths before, over and after the glyphs; their sum is the width.
struct AbcWidths {
    qreal a = 0;
    qreal b = 0;
    qreal c = 0;
    qreal total() const { return a + b + c; }
};

// Shapes text as the item analysis says. A face without some character gives
// NotInFont, unless fallback is asked for (or the script is undefined), when
// each cluster the face has no glyph for takes the glyphs of the first
// installed face that has its characters; every other cluster stays in the
// cache's face, so a character's face never depends on its neighbours.
// More glyphs than maxGlyphs gives OutOfMemory. The analysis's no-glyph-index
// flag changes nothing: every face here has glyph tables. Unless the cache
// says otherwise, text is shaped a word at a time through the face's memory
// of shaped words (word_shape.h), with the same result as shaping it whole.
ScriptStatus ScriptShape(const ScriptCache& cache, QStringView text, const ScriptAnalysis& analysis, int maxGlyphs,
                         ShapedText& out, bool fallback = false);

// The run's advance widths; its width is their total.
ScriptStatus ScriptPlace(const ShapedText& shaped, AbcWidths& abc);

}  // namespace vlm
