#include "platform/script/shape.h"

#include "platform/script/fallback.h"
#include "platform/script/script_id.h"

#include <hb-ot.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <string>

namespace vlm {
namespace {

bool isControl(char16_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

bool isIgnorable(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || u_hasBinaryProperty(static_cast<UChar32>(cp),
                                                                        UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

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

hb_buffer_t* threadBuffer() {
    thread_local struct Holder {
        hb_buffer_t* buffer = hb_buffer_create();
        ~Holder() { hb_buffer_destroy(buffer); }
    } holder;
    return holder.buffer;
}

// Shapes with one face; returns whether every visible character had a glyph.
bool shapeWith(const std::shared_ptr<const ScriptFont>& font, const std::u16string& text,
               const ScriptAnalysis& analysis, ShapedText& out) {
    const int n = static_cast<int>(text.size());
    hb_buffer_t* buffer = threadBuffer();
    hb_buffer_reset(buffer);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), n, 0, n);
    // A fixed language keeps shaping independent of the process locale.
    static const hb_language_t language = hb_language_from_string("ar", -1);
    hb_buffer_set_language(buffer, language);
    const hb_script_t script = scriptToHarfBuzz(analysis.script());
    if (script == HB_SCRIPT_INVALID) hb_buffer_guess_segment_properties(buffer);
    else hb_buffer_set_script(buffer, script);
    hb_buffer_set_direction(buffer, analysis.rtl() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_shape(font->hbFont(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    if (count == 0) {
        // Only invisible characters, all removed: one empty glyph stands for them.
        hb_codepoint_t space = 0;
        hb_font_get_nominal_glyph(font->hbFont(), ' ', &space);
        out.font = font;
        out.glyphs.assign(1, space);
        out.advances.assign(1, 0);
        out.offsets.assign(1, QPointF());
        out.attributes.assign(1, GlyphAttributes{true, false, true});
        out.clusterMap.assign(static_cast<std::size_t>(n), 0);
        return true;
    }

    std::vector<int> order(count);  // array index -> hb index
    for (unsigned i = 0; i < count; ++i) order[i] = static_cast<int>(analysis.glyphsReversed() ? count - 1 - i : i);

    out.font = font;
    out.glyphs.assign(count, 0);
    out.advances.assign(count, 0);
    out.offsets.assign(count, QPointF());
    out.attributes.assign(count, GlyphAttributes());
    std::vector<int> glyphCluster(count);
    hb_face_t* face = hb_font_get_face(font->hbFont());
    for (unsigned i = 0; i < count; ++i) {
        const int k = order[i];
        out.glyphs[i] = infos[k].codepoint;
        out.advances[i] = positions[k].x_advance / 64.0;
        out.offsets[i] = QPointF(positions[k].x_offset / 64.0, -positions[k].y_offset / 64.0);
        out.attributes[i].zeroWidth = positions[k].x_advance == 0;
        out.attributes[i].diacritic = hb_ot_layout_get_glyph_class(face, infos[k].codepoint) ==
                                      HB_OT_LAYOUT_GLYPH_CLASS_MARK;
        glyphCluster[i] = static_cast<int>(infos[k].cluster);
    }

    // Each character belongs to the cluster with the largest start not after
    // it; characters before the first start (deleted glyphs) to the first.
    std::vector<int> starts(glyphCluster);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    std::vector<int> lowestGlyph(starts.size(), static_cast<int>(count));
    for (unsigned i = 0; i < count; ++i) {
        const auto c = std::lower_bound(starts.begin(), starts.end(), glyphCluster[i]) - starts.begin();
        lowestGlyph[static_cast<std::size_t>(c)] = std::min(lowestGlyph[static_cast<std::size_t>(c)], static_cast<int>(i));
    }
    for (std::size_t c = 0; c < starts.size(); ++c)
        out.attributes[static_cast<std::size_t>(lowestGlyph[c])].clusterStart = true;

    out.clusterMap.assign(static_cast<std::size_t>(n), 0);
    std::size_t c = 0;
    for (int i = 0; i < n; ++i) {
        while (c + 1 < starts.size() && starts[c + 1] <= i) ++c;
        out.clusterMap[static_cast<std::size_t>(i)] = starts.empty() ? 0 : lowestGlyph[c];
    }

    // A glyph 0 shows an empty box unless its cluster holds only invisible characters.
    bool complete = true;
    for (unsigned i = 0; i < count && complete; ++i) {
        if (out.glyphs[i] != 0) continue;
        const int first = glyphCluster[i];
        int last = n;
        const auto next = std::upper_bound(starts.begin(), starts.end(), first);
        if (next != starts.end()) last = *next;
        for (int k = first; k < last;) {
            char32_t cp;
            U16_NEXT(text.data(), k, last, cp);
            if (!isIgnorable(cp)) {
                complete = false;
                break;
            }
        }
    }
    return complete;
}

std::u32string visibleCodePoints(const std::u16string& text) {
    std::u32string out;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n;) {
        char32_t cp;
        U16_NEXT(text.data(), i, n, cp);
        if (!isIgnorable(cp) && out.find(cp) == std::u32string::npos) out.push_back(cp);
    }
    std::sort(out.begin(), out.end());
    return out;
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
    bool complete = shapeWith(cache.primary(), shaping, analysis, out);
    if (!complete && (fallback || analysis.script() == kScriptUndefined)) {
        const auto other = findFallbackFont(cache.primary()->familyName(), analysis.script(),
                                            visibleCodePoints(shaping), cache.primary()->pixelSize());
        if (other) {
            ShapedText second;
            second.analysis = analysis;
            if (shapeWith(other, shaping, analysis, second)) {
                out = std::move(second);
                out.usedFallback = true;
                complete = true;
            }
        }
        // Nothing better installed: the boxes are still the truth about the text.
        if (!complete) complete = true;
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
