#pragma once
// Which glyphs of a face can be changed by the text on the other side of a
// blank, read from the lookups the shaper applies for one script and
// direction. Words whose glyphs none of those lookups mention shape the same
// alone as inside a run, which is what lets runs be shaped word by word.
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vlm {

class BlankReach {
public:
    // Null when the face cannot be read or shapes with tables not looked
    // into here (old-style kerning without positioning kerning, AAT): its
    // runs are shaped whole.
    static std::unique_ptr<BlankReach> analyse(hb_font_t* font, hb_script_t script, hb_direction_t direction);

    // One bit per lookup that mentions the blank (the last bit stands for
    // any beyond 63). Two pieces of text on either side of a blank can only
    // act on each other through a lookup whose bit both have; a piece with
    // any bit may also act on the blank itself. glyphs are the piece's
    // shaped glyphs, text the characters it was shaped from.
    std::uint64_t reachOf(std::u16string_view text, const std::vector<std::uint32_t>& glyphs) const;

    // No lookup mentions the blank: every piece reaches nothing.
    bool none() const { return m_positioning.empty() && m_substitution.empty(); }

private:
    hb_font_t* m_font = nullptr;
    // Per glyph, the bits of the positioning lookups that mention it; they
    // see the glyphs that substitution left, the piece's shaped glyphs.
    std::vector<std::uint64_t> m_positioning;
    // Per glyph, the bits of the substitution lookups that mention it or
    // whatever earlier substitutions could turn into it; they see glyphs on
    // the way, so the test is on the characters' own glyphs.
    std::vector<std::uint64_t> m_substitution;
};

}  // namespace vlm
