/*
 * Turns a piece of text into glyphs of one face through HarfBuzz and fills a ShapedText with them.
 * shapeWithFace takes the HarfBuzz script from the item analysis, or guesses it from the text's
 * first character of a real script, and hands over to shapeWithFaceAs. That function shapes in a
 * per-thread buffer, copies glyphs, advances and offsets into array order, derives cluster starts
 * and the per-character cluster map, and last checks each glyph 0 against the characters of its
 * cluster. isIgnorable decides which characters count as invisible in that check.
 */
#include "platform/script/shape_face.h"

#include "platform/script/script_id.h"
#include "platform/script/shape.h"

#include <hb-ot.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <vector>

namespace vlm {
namespace {

// One HarfBuzz buffer per thread, made on first use and destroyed when the thread ends, so
// concurrent shaping never shares a buffer; it keeps the previous call's contents until reset.
hb_buffer_t* threadBuffer() {
    thread_local struct Holder {
        hb_buffer_t* buffer = hb_buffer_create();
        ~Holder() { hb_buffer_destroy(buffer); }
    } holder;
    return holder.buffer;
}

}  // namespace

// C0 and C1 controls plus the Unicode default-ignorable set, such as zero-width joiners; a glyph 0
// whose cluster holds only these is not counted as missing.
bool isIgnorable(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || u_hasBinaryProperty(static_cast<UChar32>(cp),
                                                                        UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// Steps by code point with surrogate pairs decoded; Common, Inherited and Unknown are passed over,
// so for "12 ab" the digits and space are skipped and Latin is returned.
hb_script_t guessedScript(std::u16string_view text) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n;) {
        char32_t cp;
        U16_NEXT(text.data(), i, n, cp);
        const hb_script_t script = hb_unicode_script(unicode, cp);
        if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN) return script;
    }
    return HB_SCRIPT_INVALID;
}

bool shapeWithFace(const std::shared_ptr<const ScriptFont>& font, std::u16string_view text,
                   const ScriptAnalysis& analysis, ShapedText& out, bool* emptied) {
    hb_script_t script = scriptToHarfBuzz(analysis.script());
    // Only an analysis script with no HarfBuzz equivalent leads to a guess; a known script is used
    // even when the characters belong to another.
    if (script == HB_SCRIPT_INVALID) script = guessedScript(text);
    return shapeWithFaceAs(font, text, analysis, script, out, emptied);
}

bool shapeWithFaceAs(const std::shared_ptr<const ScriptFont>& font, std::u16string_view text,
                     const ScriptAnalysis& analysis, hb_script_t script, ShapedText& out, bool* emptied) {
    const int n = static_cast<int>(text.size());
    hb_buffer_t* buffer = threadBuffer();
    // The whole text is both context and item (offset 0, length n), so every cluster value that
    // comes back is a UTF-16 index into text.
    hb_buffer_reset(buffer);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), n, 0, n);
    // A fixed language keeps shaping independent of the process locale.
    static const hb_language_t language = hb_language_from_string("ar", -1);
    hb_buffer_set_language(buffer, language);
    hb_buffer_set_script(buffer, script);
    hb_buffer_set_direction(buffer, analysis.rtl() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_shape(font->hbFont(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    if (count == 0) {
        // Only invisible characters, all removed: one empty glyph stands for them.
        hb_codepoint_t space = 0;
        // The face's glyph for a space, or 0 when it has none; it gets zero advance, is marked
        // zeroWidth and clusterStart, and every character maps to it.
        hb_font_get_nominal_glyph(font->hbFont(), ' ', &space);
        out.font = font;
        out.glyphs.assign(1, space);
        out.advances.assign(1, 0);
        out.offsets.assign(1, QPointF());
        out.attributes.assign(1, GlyphAttributes{true, false, true});
        out.clusterMap.assign(static_cast<std::size_t>(n), 0);
        if (emptied) *emptied = true;
        return true;
    }

    std::vector<int> order(count);  // array index -> hb index
    // With glyphsReversed the array is filled from the far end of HarfBuzz's output: for three
    // glyphs, array index 0 reads HarfBuzz index 2.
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
        // Positions are divided by 64 to give pixels, so an x_advance of 640 becomes 10.0;
        // y_offset is negated because HarfBuzz measures up while offsets here are y down.
        out.advances[i] = positions[k].x_advance / 64.0;
        out.offsets[i] = QPointF(positions[k].x_offset / 64.0, -positions[k].y_offset / 64.0);
        out.attributes[i].zeroWidth = positions[k].x_advance == 0;
        // Comes from the face's GDEF glyph class, not from the character; a face without class
        // data marks no glyph as a diacritic.
        out.attributes[i].diacritic = hb_ot_layout_get_glyph_class(face, infos[k].codepoint) ==
                                      HB_OT_LAYOUT_GLYPH_CLASS_MARK;
        glyphCluster[i] = static_cast<int>(infos[k].cluster);
    }

    // Each character belongs to the cluster with the largest start not after
    // it; characters before the first start (deleted glyphs) to the first.
    std::vector<int> starts(glyphCluster);
    // Distinct cluster values in ascending order, each the first character of one cluster:
    // per-glyph clusters 5,2,0,0 give starts 0,2,5.
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    // Starts at count so the min finds each cluster's smallest array index; for clusters 5,2,0,0
    // lowestGlyph is 2,1,0, and those glyphs get clusterStart.
    std::vector<int> lowestGlyph(starts.size(), static_cast<int>(count));
    for (unsigned i = 0; i < count; ++i) {
        const auto c = std::lower_bound(starts.begin(), starts.end(), glyphCluster[i]) - starts.begin();
        lowestGlyph[static_cast<std::size_t>(c)] = std::min(lowestGlyph[static_cast<std::size_t>(c)], static_cast<int>(i));
    }
    for (std::size_t c = 0; c < starts.size(); ++c)
        out.attributes[static_cast<std::size_t>(lowestGlyph[c])].clusterStart = true;

    out.clusterMap.assign(static_cast<std::size_t>(n), 0);
    std::size_t c = 0;
    // Starts are sorted and i only grows, so c only moves forward: with starts 0,2,5, characters 0
    // and 1 map to cluster 0, 2 to 4 to cluster 1, the rest to cluster 2.
    for (int i = 0; i < n; ++i) {
        while (c + 1 < starts.size() && starts[c + 1] <= i) ++c;
        out.clusterMap[static_cast<std::size_t>(i)] = starts.empty() ? 0 : lowestGlyph[c];
    }

    // A glyph 0 shows an empty box unless its cluster holds only invisible characters.
    bool complete = true;
    for (unsigned i = 0; i < count && complete; ++i) {
        if (out.glyphs[i] != 0) continue;
        // The cluster's characters run from its start up to the next larger start, or to the end
        // of text; decoding is bounded there, and one visible character ends the whole scan with
        // false.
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

}  // namespace vlm
