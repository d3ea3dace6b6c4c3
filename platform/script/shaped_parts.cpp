/*
 * Cuts shaped runs into pieces and lays pieces back into one run, keeping track of the face each
 * glyph is drawn in. sliceShaped copies the glyph range of a character range, re-bases its cluster
 * map and clips otherFaces to it. joinGlyphs concatenates pieces' arrays in the order whole-text
 * shaping would lay them and shifts their cluster maps; joinShaped adds a face per glyph, taken
 * through faceOf, and compresses that list into otherFaces with rangesOf.
 */
#include "platform/script/shaped_parts.h"

#include <algorithm>

namespace vlm {
namespace {

// Face ranges from a face per glyph, runs of one face merged.
std::vector<FaceRange> rangesOf(const std::vector<std::shared_ptr<const ScriptFont>>& faces,
                                const std::shared_ptr<const ScriptFont>& base) {
    std::vector<FaceRange> ranges;
    const int n = static_cast<int>(faces.size());
    // Neighbouring glyphs holding the same pointer form one range; ranges of base or of a null
    // face are left out, as faceOf falls back to base. Faces A,A,base,B give {0,2,A} and {3,1,B}.
    for (int g = 0; g < n;) {
        const auto& face = faces[static_cast<std::size_t>(g)];
        int end = g + 1;
        while (end < n && faces[static_cast<std::size_t>(end)] == face) ++end;
        if (face && face != base) ranges.push_back({g, end - g, face});
        g = end;
    }
    return ranges;
}

}  // namespace

const std::shared_ptr<const ScriptFont>& ShapedText::faceOf(int glyph) const {
    // Linear scan; the first range holding the glyph wins, and a glyph in none is drawn in font.
    for (const FaceRange& range : otherFaces)
        if (glyph >= range.firstGlyph && glyph < range.firstGlyph + range.glyphCount) return range.font;
    return font;
}

std::shared_ptr<ShapedText> sliceShaped(const ShapedText& whole, int from, int count) {
    const int chars = whole.charCount();
    const int glyphs = whole.glyphCount();
    if (from < 0 || count < 1 || from + count > chars) return nullptr;
    // Arrays run in logical order for left-to-right text and for reversed right-to-left arrays;
    // only right-to-left glyphs kept in visual order take the other branch.
    const bool logicalGlyphs = !whole.analysis.rtl() || whole.analysis.glyphsReversed();
    auto glyphStartOf = [&](int c) { return c >= chars ? glyphs : whole.clusterMap[static_cast<std::size_t>(c)]; };
    int first, last;  // glyph range [first, last)
    if (logicalGlyphs) {
        first = glyphStartOf(from);
        last = glyphStartOf(from + count);
    } else {
        // The last character's cluster lies leftmost and the character before from closes the
        // range: four glyphs with characters 0..3 mapping to 3,2,1,0, sliced from 1 for 2, give
        // first 1, last 3.
        first = whole.clusterMap[static_cast<std::size_t>(from + count - 1)];
        last = from == 0 ? glyphs : whole.clusterMap[static_cast<std::size_t>(from - 1)];
    }
    // Null also when both ends fall in one cluster: characters 0 and 1 sharing glyph 0, sliced
    // from 0 for 1, give first 0 and last 0.
    if (first < 0 || last > glyphs || first >= last) return nullptr;
    auto part = std::make_shared<ShapedText>();
    part->analysis = whole.analysis;
    part->font = whole.font;
    auto range = [&](const auto& v) { return std::decay_t<decltype(v)>(v.begin() + first, v.begin() + last); };
    part->glyphs = range(whole.glyphs);
    part->attributes = range(whole.attributes);
    part->advances = range(whole.advances);
    part->offsets = range(whole.offsets);
    part->clusterMap.assign(whole.clusterMap.begin() + from, whole.clusterMap.begin() + from + count);
    // Caret stops are copied only when whole has one per character; a joined run has none.
    if (static_cast<int>(whole.caretStop.size()) == chars)
        part->caretStop.assign(whole.caretStop.begin() + from, whole.caretStop.begin() + from + count);
    // A character whose glyph lies outside the slice means the cut separates glyphs from their
    // characters, so the part is dropped.
    for (int& g : part->clusterMap) {
        g -= first;
        if (g < 0 || g >= last - first) return nullptr;
    }
    for (const FaceRange& face : whole.otherFaces) {
        // Each other-face range is clipped to [first, last) and shifted so the part's array starts
        // at 0.
        const int a = std::max(face.firstGlyph, first), b = std::min(face.firstGlyph + face.glyphCount, last);
        if (a < b) part->otherFaces.push_back({a - first, b - a, face.font});
    }
    // Without face ranges the whole's flag carries over; otherwise the part used fallback only if
    // a clipped range survived.
    part->usedFallback = whole.otherFaces.empty() ? whole.usedFallback : !part->otherFaces.empty();
    // A part wholly in another face is a run of that face.
    if (part->otherFaces.size() == 1 && part->otherFaces[0].glyphCount == part->glyphCount()) {
        part->font = part->otherFaces[0].font;
        part->otherFaces.clear();
    }
    return part;
}

// Right-to-left glyphs in visual order put the logically last part leftmost, so parts are laid in
// reverse.
static bool lastPartFirst(const ScriptAnalysis& analysis) { return analysis.rtl() && !analysis.glyphsReversed(); }

void joinGlyphs(const std::vector<ShapedPart>& parts, const ScriptAnalysis& analysis, int charCount, ShapedText& out) {
    std::size_t glyphCount = 0;
    for (const ShapedPart& part : parts) glyphCount += part.shaped->glyphs.size();
    out.glyphs.clear();
    out.advances.clear();
    out.offsets.clear();
    out.attributes.clear();
    out.glyphs.reserve(glyphCount);
    out.advances.reserve(glyphCount);
    out.offsets.reserve(glyphCount);
    out.attributes.reserve(glyphCount);
    out.clusterMap.assign(static_cast<std::size_t>(charCount), 0);
    const bool lastFirst = lastPartFirst(analysis);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const ShapedPart& part = parts[lastFirst ? parts.size() - 1 - k : k];
        const ShapedText& piece = *part.shaped;
        const int firstGlyph = static_cast<int>(out.glyphs.size());
        out.glyphs.insert(out.glyphs.end(), piece.glyphs.begin(), piece.glyphs.end());
        out.advances.insert(out.advances.end(), piece.advances.begin(), piece.advances.end());
        out.offsets.insert(out.offsets.end(), piece.offsets.begin(), piece.offsets.end());
        out.attributes.insert(out.attributes.end(), piece.attributes.begin(), piece.attributes.end());
        // Each part's cluster entries land at part.start, shifted by where its glyphs begin: with
        // parts of 2 and 3 glyphs laid in order, the second part's glyph 0 becomes 2; characters
        // no part covers stay at 0.
        int* cluster = out.clusterMap.data() + part.start;
        for (const int glyph : piece.clusterMap) *cluster++ = glyph + firstGlyph;
    }
}

void joinShaped(const std::vector<ShapedPart>& parts, const ScriptAnalysis& analysis, int charCount,
                const std::shared_ptr<const ScriptFont>& baseFont, ShapedText& out) {
    out.analysis = analysis;
    out.font = baseFont;
    joinGlyphs(parts, analysis, charCount, out);
    // Each glyph's face, in the order the glyphs were laid.
    std::vector<std::shared_ptr<const ScriptFont>> faces;
    faces.reserve(out.glyphs.size());
    const bool lastFirst = lastPartFirst(analysis);
    // Walks parts in the same order as joinGlyphs, so faces[i] is the face of out's glyph i.
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const ShapedText& piece = *parts[lastFirst ? parts.size() - 1 - k : k].shaped;
        for (int g = 0; g < piece.glyphCount(); ++g) faces.push_back(piece.faceOf(g));
    }
    out.otherFaces = rangesOf(faces, baseFont);
    out.usedFallback = !out.otherFaces.empty();
}

}  // namespace vlm
