#include "platform/script/word_shape.h"

#include "platform/script/script_id.h"
#include "platform/script/shape.h"
#include "platform/script/shape_face.h"
#include "platform/script/shaped_parts.h"
#include "platform/script/word_cache.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <optional>
#include <string>
#include <vector>

namespace vlm {
namespace {

constexpr char16_t kBlank = u' ';

// Whether the character at i belongs to the cluster before it.
bool attaches(std::u16string_view text, int i) {
    char32_t cp;
    U16_GET(text.data(), 0, i, static_cast<int>(text.size()), cp);
    const int category = u_charType(static_cast<UChar32>(cp));
    return isIgnorable(cp) || category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK ||
           category == U_COMBINING_SPACING_MARK || u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_GRAPHEME_EXTEND);
}

// Whether a piece may end before i: between a blank and a non-blank, unless
// the non-blank would join the blank's cluster (a mark after a blank sits on it).
bool pieceEdge(std::u16string_view text, int i) {
    const bool blank = text[static_cast<std::size_t>(i)] == kBlank;
    if (blank == (text[static_cast<std::size_t>(i - 1)] == kBlank)) return false;
    return blank || !attaches(text, i);
}

struct Token {
    int start = 0;
    int end = 0;
};

std::vector<Token> tokensOf(std::u16string_view text) {
    std::vector<Token> tokens;
    const int n = static_cast<int>(text.size());
    for (int start = 0; start < n;) {
        int end = start + 1;
        while (end < n && !pieceEdge(text, end)) ++end;
        tokens.push_back({start, end});
        start = end;
    }
    return tokens;
}

bool sameShaping(const ShapedText& a, const ShapedText& b) {
    if (a.glyphs != b.glyphs || a.advances != b.advances || a.offsets != b.offsets || a.clusterMap != b.clusterMap ||
        a.attributes.size() != b.attributes.size())
        return false;
    for (std::size_t i = 0; i < a.attributes.size(); ++i) {
        const GlyphAttributes &x = a.attributes[i], &y = b.attributes[i];
        if (x.clusterStart != y.clusterStart || x.diacritic != y.diacritic || x.zeroWidth != y.zeroWidth) return false;
    }
    return true;
}

class PieceShaper {
public:
    PieceShaper(const std::shared_ptr<const ScriptFont>& font, const BlankReach& reach, const ScriptAnalysis& analysis,
                hb_script_t script)
        : m_font(font), m_words(font->words()), m_reach(reach), m_analysis(analysis), m_script(script),
          // An undefined item script stands for the one the whole run gives.
          m_keyScript(analysis.script() != kScriptUndefined ? analysis.script() : -1 - static_cast<int>(script)) {}

    ShapedPieceKeyView keyOf(std::u16string_view text) const {
        return {m_keyScript, m_analysis.rtl(), m_analysis.glyphsReversed(), text};
    }

    // The piece shaped alone, from memory when it was shaped before; judged
    // (its reach across blanks and whether a blank beside it changes it)
    // when it stands for a single word or blank. Nothing when the shaper
    // removed all of it, which a whole run would not show the same way.
    std::optional<ShapedPiece> piece(std::u16string_view text, bool judge) {
        const ShapedPieceKeyView key = keyOf(text);
        if (auto found = m_words.findPiece(key)) return found;
        auto shaped = std::make_shared<ShapedText>();
        shaped->analysis = m_analysis;
        bool emptied = false;
        ShapedPiece piece;
        piece.complete = shapeWithFaceAs(m_font, text, m_analysis, m_script, *shaped, &emptied);
        if (emptied) return std::nullopt;
        // The face keeps its pieces: they must not keep the face.
        shaped->font.reset();
        piece.shaped = shaped;
        if (judge && !m_reach.none()) {
            piece.reach = m_reach.reachOf(text, shaped->glyphs);
            if (piece.reach) {
                const auto blank = this->piece(std::u16string_view(&kBlank, 1), true);
                if (!blank) return std::nullopt;
                const int n = static_cast<int>(text.size());
                std::u16string framed = u" ";
                framed.append(text);
                framed.push_back(kBlank);
                piece.blankBound =
                    !shapesLikeParts(framed, {{blank->shaped.get(), 0}, {shaped.get(), 1}, {blank->shaped.get(), n + 1}});
            }
        }
        m_words.keepPiece(key.key(), piece);
        return piece;
    }

    // Whether shaping text whole gives what its parts give side by side.
    bool shapesLikeParts(std::u16string_view text, const std::vector<ShapedPart>& parts) const {
        ShapedText whole, joined;
        bool emptied = false;
        shapeWithFaceAs(m_font, text, m_analysis, m_script, whole, &emptied);
        if (emptied) return false;
        joinGlyphs(parts, m_analysis, static_cast<int>(text.size()), joined);
        return sameShaping(whole, joined);
    }

private:
    const std::shared_ptr<const ScriptFont>& m_font;
    WordShapeCache& m_words;
    const BlankReach& m_reach;
    const ScriptAnalysis& m_analysis;
    hb_script_t m_script;
    int m_keyScript;
};

}  // namespace

bool shapeByWords(const std::shared_ptr<const ScriptFont>& font, std::u16string_view text,
                  const ScriptAnalysis& analysis, ShapedText& out, bool& complete) {
    if (!font || text.empty()) return false;
    // Each piece is shaped in the script of the whole run, guessed from all of it when undefined.
    hb_script_t script = scriptToHarfBuzz(analysis.script());
    if (script == HB_SCRIPT_INVALID) script = guessedScript(text);
    WordShapeCache* words = &font->words();
    const BlankReach* reach = words->reach(script, analysis.rtl() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    if (!reach) return false;
    PieceShaper shaper(font, *reach, analysis, script);

    const std::vector<Token> tokens = tokensOf(text);
    const std::size_t count = tokens.size();
    auto textOf = [&](std::size_t from, std::size_t to) {  // tokens [from, to]
        return text.substr(static_cast<std::size_t>(tokens[from].start),
                           static_cast<std::size_t>(tokens[to].end - tokens[from].start));
    };
    std::vector<ShapedPiece> pieces;
    pieces.reserve(count);
    for (std::size_t t = 0; t < count; ++t) {
        auto piece = shaper.piece(textOf(t, t), true);
        if (!piece) return false;
        pieces.push_back(std::move(*piece));
    }

    // withNext[t]: token t is shaped together with token t + 1.
    std::vector<char> withNext(count, 0);
    for (std::size_t t = 0; t < count; ++t) {
        if (!pieces[t].blankBound) continue;
        if (t > 0) withNext[t - 1] = 1;
        withNext[t] = 1;
    }
    if (!reach->none()) {
        for (std::size_t t = 0; t < count; ++t) {
            if (text[static_cast<std::size_t>(tokens[t].start)] != kBlank) continue;
            const bool before = t > 0, after = t + 1 < count;
            if ((!before || withNext[t - 1]) && (!after || withNext[t])) continue;
            const std::uint64_t reachBefore = before ? pieces[t - 1].reach : 0;
            const std::uint64_t reachAfter = after ? pieces[t + 1].reach : 0;
            // A lone blank's effect on each word alone is known from the word;
            // any other blank has not been seen beside them.
            const bool lone = tokens[t].end - tokens[t].start == 1;
            if (!(lone ? reachBefore & reachAfter : reachBefore | reachAfter | pieces[t].reach)) continue;
            const std::size_t from = before ? t - 1 : t, to = after ? t + 1 : t;
            const std::u16string_view span = textOf(from, to);
            std::optional<bool> bound = words->findBound(shaper.keyOf(span));
            if (!bound) {
                std::vector<ShapedPart> parts;
                for (std::size_t k = from; k <= to; ++k)
                    parts.push_back({pieces[k].shaped.get(), tokens[k].start - tokens[from].start});
                bound = !shaper.shapesLikeParts(span, parts);
                words->keepBound(shaper.keyOf(span).key(), *bound);
            }
            if (*bound)
                for (std::size_t k = from; k < to; ++k) withNext[k] = 1;
        }
    }

    std::vector<ShapedPart> parts;
    std::vector<ShapedPiece> groups;  // keeps the pieces shaped together alive
    groups.reserve(count);
    complete = true;
    for (std::size_t t = 0; t < count;) {
        std::size_t last = t;
        while (last + 1 < count && withNext[last]) ++last;
        const ShapedPiece* piece = &pieces[t];
        if (last > t) {
            auto group = shaper.piece(textOf(t, last), false);
            if (!group) return false;
            groups.push_back(std::move(*group));
            piece = &groups.back();
        }
        parts.push_back({piece->shaped.get(), tokens[t].start});
        complete = complete && piece->complete;
        t = last + 1;
    }
    joinGlyphs(parts, analysis, static_cast<int>(text.size()), out);
    out.font = font;
    return true;
}

}  // namespace vlm
