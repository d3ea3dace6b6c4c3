#include "platform/script/shape.h"

#include "platform/script/cluster_fallback.h"
#include "platform/script/script_id.h"
#include "platform/script/shape_face.h"
#include "platform/script/word_shape.h"

#include <hb-ot.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <string>

namespace vlm {
namespace {

bool isControl(char16_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

// What the shaper sees: native digits for digit items, and control characters
// (line ends, tabs) as invisible zero-width spaces.
std::u16string shapingText(QStringView text, int script) {
    std::u16string out(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    const char16_t zero = nativeZeroDigit(script);
    for (char16_t& ch : out) {
        if (zero && ch >= u'0' && ch <= u'9') ch = static_cast<char16_t>(zero + (ch - u'0'));
        else if (isControl(ch)) ch = u'\u200B';
    }
    return out;
}

// Shapes with one face, word by word unless the cache says otherwise or the
// face needs whole runs; returns whether every visible character had a glyph.
bool shapeIn(const ScriptCache& cache, const std::shared_ptr<const ScriptFont>& font, const std::u16string& text,
             const ScriptAnalysis& analysis, ShapedText& out) {
    bool complete = false;
    if (cache.shapesByWord() && shapeByWords(font, text, analysis, out, complete)) return complete;
    out = ShapedText();
    out.analysis = analysis;
    return shapeWithFace(font, text, analysis, out);
}

// Marks, joiners and other invisible characters stay with the letter before them.
void markCaretStops(const std::u16string& text, ShapedText& out) {
    const int n = static_cast<int>(text.size());
    out.caretStop.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n;) {
        const int start = i;
        char32_t cp;
        U16_NEXT(text.data(), i, n, cp);
        const int category = u_charType(static_cast<UChar32>(cp));
        const bool mark = category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK ||
                          category == U_COMBINING_SPACING_MARK;
        out.caretStop[static_cast<std::size_t>(start)] = !mark && !(cp >= 0x200B && cp <= 0x200F);
    }
    if (n > 0) out.caretStop[0] = 1;
}

}  // namespace

ScriptStatus ScriptShape(const ScriptCache& cache, QStringView text, const ScriptAnalysis& analysis, int maxGlyphs,
                         ShapedText& out, bool fallback) {
    out = ShapedText();
    out.analysis = analysis;
    if (text.isEmpty()) return ScriptStatus::InvalidArgument;
    if (!cache.isValid()) return ScriptStatus::Failed;

    const std::u16string shaping = shapingText(text, analysis.script());
    bool complete = shapeIn(cache, cache.primary(), shaping, analysis, out);
    if (!complete && (fallback || analysis.script() == kScriptUndefined)) {
        fallBackPerCluster(shaping, out);
        // Clusters no installed face has keep their boxes: the truth about the text.
        complete = true;
    }
    if (!complete) return ScriptStatus::NotInFont;
    markCaretStops(shaping, out);
    if (out.glyphCount() > maxGlyphs) {
        out = ShapedText();
        out.analysis = analysis;
        return ScriptStatus::OutOfMemory;
    }
    return ScriptStatus::Ok;
}

ScriptStatus ScriptPlace(const ShapedText& shaped, AbcWidths& abc) {
    abc = AbcWidths();
    if (shaped.advances.size() != shaped.glyphs.size()) return ScriptStatus::InvalidArgument;
    for (const qreal advance : shaped.advances) abc.b += advance;
    return ScriptStatus::Ok;
}

}  // namespace vlm
