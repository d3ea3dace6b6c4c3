#pragma once
// The styled-text markup that cards, exports and the print set-up hand to the
// text engine: a style block of ".styleN" classes between two "STYLE" words,
// then a body whose "<br>" tags break lines and whose
// <FONT class="styleN"> ... </FONT> tags give ranges a class. The reader
// works on the program's 8-bit code; it makes no fonts.
#include "app/core/style_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::text {

struct MarkupClass {
    LogFont font;
    ColorRef textColor = 0;
    ColorRef backColor = 0;
};

struct MarkupRange {
    int start = 0;
    int count = 0;
    int style = 0;
    bool operator==(const MarkupRange&) const = default;
};

struct StyledMarkup {
    std::string styleBlock;
    std::vector<MarkupClass> classes;  // class n is style n
    std::string text;                  // plain text, program code; "<br>" became a line feed
    std::vector<MarkupRange> ranges;   // styled ranges in the order the body closes them
};

// Classes beyond this many make the markup unreadable: each costs a font.
inline constexpr int kMaxMarkupClasses = 256;

// nullopt when the markup has no style block (fewer than two "STYLE" words)
// or too many classes. Classes start from templateFont, black on white.
// Tags the grammar does not know are dropped; a tag that names a class the
// block does not have styles nothing; a "<" without ">" swallows the rest.
std::optional<StyledMarkup> readStyledMarkup(std::string_view markup, const LogFont& templateFont);

}  // namespace vlm::text
