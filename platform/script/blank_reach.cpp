/*
 * For one font, script and direction, works out which glyphs can interact with a space through the
 * OpenType lookups HarfBuzz's shape plan applies. analyse collects the plan's substitution and
 * positioning lookups and gives each one that mentions the space glyph its own bit, capped at bit
 * 63. It then records, per glyph, the bits of the lookups that mention it. For substitutions it
 * first widens each lookup's glyph set backwards to every glyph other substitutions could turn
 * into one of them. reachOf then ORs two sets of bits: the positioning bits of a piece's shaped
 * glyphs, and the substitution bits of its characters' nominal glyphs, including their
 * decompositions and pairwise compositions. The font pointer is kept and used by reachOf, so the
 * font must stay valid while it is called.
 */
#include "platform/script/blank_reach.h"

#include <hb-ot.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <initializer_list>

namespace vlm {
namespace {

struct SetDeleter {
    void operator()(hb_set_t* set) const { hb_set_destroy(set); }
};
using Set = std::unique_ptr<hb_set_t, SetDeleter>;
Set makeSet() { return Set(hb_set_create()); }

bool hasTable(hb_face_t* face, const char* tag) {
    // A face without the table yields an empty blob, so a length above zero means the table is
    // present.
    hb_blob_t* blob = hb_face_reference_table(face, hb_tag_from_string(tag, 4));
    const bool has = hb_blob_get_length(blob) > 0;
    hb_blob_destroy(blob);
    return has;
}

// Whether the positioning table kerns this script; without that the shaper
// falls back to an old-style kerning table, whose pairs are not read here.
bool positioningKerns(hb_face_t* face, hb_script_t script, hb_language_t language) {
    hb_tag_t scriptTags[4], languageTags[4];
    unsigned scriptCount = 4, languageCount = 4;
    // The counts go in as the arrays' capacity and come back as the number of tags filled.
    hb_ot_tags_from_script_and_language(script, language, &scriptCount, scriptTags, &languageCount, languageTags);
    unsigned scriptIndex = 0;
    hb_tag_t chosen = 0;
    // No script of the positioning table matches, so it cannot kern this script and analyse gives
    // up on faces with a kern table.
    if (!hb_ot_layout_table_select_script(face, HB_OT_TAG_GPOS, scriptCount, scriptTags, &scriptIndex, &chosen))
        return false;
    unsigned languageIndex = HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX;
    // When no language tag matches, the default language system stays selected.
    hb_ot_layout_script_select_language(face, HB_OT_TAG_GPOS, scriptIndex, languageCount, languageTags, &languageIndex);
    unsigned feature = 0;
    return hb_ot_layout_language_find_feature(face, HB_OT_TAG_GPOS, scriptIndex, languageIndex,
                                              HB_TAG('k', 'e', 'r', 'n'), &feature);
}

struct LookupGlyphs {
    Set input = makeSet();   // glyphs the lookup replaces or moves
    Set output = makeSet();  // glyphs it puts in their place
    Set all = makeSet();     // every glyph it mentions, context included
};

LookupGlyphs collect(hb_face_t* face, hb_tag_t table, unsigned lookup) {
    LookupGlyphs out;
    Set before = makeSet(), after = makeSet();
    // before and after are the lookup's context glyphs; input and output are the glyphs it acts on
    // and produces.
    hb_ot_layout_lookup_collect_glyphs(face, table, lookup, before.get(), out.input.get(), after.get(),
                                       out.output.get());
    for (hb_set_t* part : {out.input.get(), before.get(), after.get(), out.output.get()})
        hb_set_union(out.all.get(), part);
    return out;
}

void mark(std::vector<std::uint64_t>& masks, const hb_set_t* glyphs, std::uint64_t bit) {
    hb_codepoint_t g = HB_SET_VALUE_INVALID;
    // Walks the set in ascending order; ids at or past the vector's size are skipped.
    while (hb_set_next(glyphs, &g))
        if (g < masks.size()) masks[g] |= bit;
}

}  // namespace

std::unique_ptr<BlankReach> BlankReach::analyse(hb_font_t* font, hb_script_t script, hb_direction_t direction) {
    hb_face_t* face = hb_font_get_face(font);
    hb_codepoint_t blank = 0;
    // A face without a space glyph cannot be analysed.
    if (!hb_font_get_nominal_glyph(font, ' ', &blank)) return nullptr;
    // These are AAT tables, which the shaper may use instead of the OpenType lookups read here.
    for (const char* tag : {"morx", "mort", "kerx", "trak"})
        if (hasTable(face, tag)) return nullptr;
    hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
    props.script = script;
    props.direction = direction;
    props.language = hb_language_from_string("ar", -1);  // as shaping sets it
    if (hasTable(face, "kern") && !positioningKerns(face, script, props.language)) return nullptr;
    // The plan is released right after its lookups are collected.
    hb_shape_plan_t* plan = hb_shape_plan_create_cached(face, &props, nullptr, 0, nullptr);
    if (!plan) return nullptr;

    std::unique_ptr<BlankReach> reach(new BlankReach());
    reach->m_font = font;
    const unsigned glyphCount = hb_face_get_glyph_count(face);
    int nextBit = 0;
    // Each call takes the next bit; from the 64th lookup on, every call returns bit 63, so bit 63
    // stands for all of those lookups together.
    auto bitFor = [&]() { return std::uint64_t{1} << std::min(nextBit++, 63); };

    Set substitutions = makeSet(), positionings = makeSet();
    hb_ot_shape_plan_collect_lookups(plan, HB_OT_TAG_GSUB, substitutions.get());
    hb_ot_shape_plan_collect_lookups(plan, HB_OT_TAG_GPOS, positionings.get());
    hb_shape_plan_destroy(plan);

    hb_codepoint_t lookup = HB_SET_VALUE_INVALID;
    while (hb_set_next(positionings.get(), &lookup)) {
        LookupGlyphs glyphs = collect(face, HB_OT_TAG_GPOS, lookup);
        // Lookups that never mention the space get no bit at all.
        if (!hb_set_has(glyphs.all.get(), blank)) continue;
        // Allocated only on the first lookup that mentions the space, so none() stays true when
        // there is none.
        if (reach->m_positioning.empty()) reach->m_positioning.assign(glyphCount, 0);
        // The space itself carries no bit; a piece with any bit is taken to reach the space
        // anyway.
        hb_set_del(glyphs.all.get(), blank);
        mark(reach->m_positioning, glyphs.all.get(), bitFor());
    }

    std::vector<LookupGlyphs> substitutionGlyphs;
    lookup = HB_SET_VALUE_INVALID;
    while (hb_set_next(substitutions.get(), &lookup)) substitutionGlyphs.push_back(collect(face, HB_OT_TAG_GSUB, lookup));
    for (const LookupGlyphs& glyphs : substitutionGlyphs) {
        if (!hb_set_has(glyphs.all.get(), blank)) continue;
        // Back through the substitutions to the glyphs that could become
        // one the lookup mentions.
        Set reachable = makeSet();
        hb_set_union(reachable.get(), glyphs.all.get());
        // Repeats until nothing is added; this ends because reachable only grows within the face's
        // glyphs. If lookup L mentions glyph B and another lookup turns A into B, A joins; a
        // lookup turning C into A then adds C on the next round.
        for (bool grew = true; grew;) {
            grew = false;
            for (const LookupGlyphs& other : substitutionGlyphs) {
                Set produced = makeSet();
                hb_set_union(produced.get(), other.output.get());
                hb_set_intersect(produced.get(), reachable.get());
                // Skipped when the other lookup produces nothing in the set, or when its inputs
                // are already all in it.
                if (hb_set_is_empty(produced.get()) || hb_set_is_subset(other.input.get(), reachable.get())) continue;
                hb_set_union(reachable.get(), other.input.get());
                grew = true;
            }
        }
        if (reach->m_substitution.empty()) reach->m_substitution.assign(glyphCount, 0);
        hb_set_del(reachable.get(), blank);
        mark(reach->m_substitution, reachable.get(), bitFor());
    }
    return reach;
}

std::uint64_t BlankReach::reachOf(std::u16string_view text, const std::vector<std::uint32_t>& glyphs) const {
    std::uint64_t bits = 0;
    if (!m_positioning.empty())
        for (const std::uint32_t g : glyphs)
            if (g < m_positioning.size()) bits |= m_positioning[g];
    // Without substitution bits, only the shaped glyphs matter.
    if (m_substitution.empty()) return bits;

    // The glyphs substitution starts from: each character's own, and those of
    // what normalising before shaping may make of it.
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    // Without normalisers every bit is set, so the piece counts as reaching everything.
    if (U_FAILURE(status)) return ~std::uint64_t{0};
    auto add = [&](UChar32 cp) {
        hb_codepoint_t g = 0;
        if (hb_font_get_nominal_glyph(m_font, static_cast<hb_codepoint_t>(cp), &g) && g < m_substitution.size())
            bits |= m_substitution[g];
    };
    const int n = static_cast<int>(text.size());
    // char16_t and UChar are both 16-bit code units, so the text can be read in place.
    const auto* units = reinterpret_cast<const UChar*>(text.data());
    UChar32 previous = U_SENTINEL;
    for (int i = 0; i < n;) {
        UChar32 cp;
        U16_NEXT(units, i, n, cp);
        add(cp);
        UChar parts[32];
        UErrorCode partStatus = U_ZERO_ERROR;
        // A negative count, meaning no decomposition, leaves the loop below unrun.
        const int partCount = unorm2_getDecomposition(nfd, cp, parts, 32, &partStatus);
        for (int k = 0; U_SUCCESS(partStatus) && k < partCount;) {
            UChar32 part;
            U16_NEXT(parts, k, partCount, part);
            add(part);
        }
        if (previous != U_SENTINEL) {
            // Each character is also tried composed with the one before it; a negative result
            // means the pair does not compose.
            const UChar32 composed = unorm2_composePair(nfc, previous, cp);
            if (composed >= 0) add(composed);
        }
        previous = cp;
    }
    return bits;
}

}  // namespace vlm
