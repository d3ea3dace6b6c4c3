#include "options/core/text_style_rules.h"

namespace vlm::options {

StyleChanges textStyleChanges(int style) {
    switch (style) {
    case 0: case 2: case 3: case 5: case 6: case 7: case 9: case 10: case 11: return {true, true, true, true};
    case 4: case 8: case 12: return {true, false, false, false};
    case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 22: case 23: return {false, false, true, false};
    case 20: case 21: return {false, false, true, true};
    default: return {};  // style 1 and anything outside the table
    }
}

void followStyleZero(TextStyleArray& styles) {
    const LogFont& from = styles[0].font;
    LogFont& to = styles[1].font;
    to.faceName = from.faceName;
    to.height = from.height;
    to.weight = from.weight;
    to.italic = from.italic;
    to.underline = from.underline;
}

void marksFollowTextSize(TextStyleArray& styles, int style, int oldHeight) {
    if (style != 0 && style != 5 && style != 9) return;
    // The card and hit styles come right after the plain style; the main
    // text's highlighted style 1 sits between (and follows style 0 anyway).
    const int card = style == 0 ? 2 : style + 1;
    for (const int mark : {card, card + 1}) {
        LogFont& font = styles[static_cast<std::size_t>(mark)].font;
        if (font.height == oldHeight) font.height = styles[static_cast<std::size_t>(style)].font.height;
    }
}

void copyStyleZeroFont(TextStyleArray& styles) { styles[1].font = styles[0].font; }

}  // namespace vlm::options
