/*
 * Reads the styled-text markup into a StyledMarkup in two passes. readStyledMarkup first cuts the
 * style block out from between the first two "STYLE" words. readClasses then turns each "." in the
 * block into one class, built from the property names that follow it. readBody then walks the body
 * once, copying characters into the text and turning FONT tags into ranges. The class count from
 * the block bounds the styles the body may use, so the classes must be read before the body. A
 * value that does not parse leaves the current setting as it was.
 */
#include "text/core/styled_markup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace vlm::text {
namespace {

// These are the six characters isspace gives in the C locale, but the test does not depend on the
// current locale.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::string lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Each match becomes one character and the search goes on one past it, so the inserted character
// is never matched again: "12pt" with "pt" gives "12 ".
std::string replaced(std::string s, std::string_view what, char with) {
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) {
        s.replace(at, what.size(), 1, with);
    }
    return s;
}

// A decimal number with optional sign and leading blanks, as atoi reads it;
// nullopt without digits or beyond the range that makes sense here.
std::optional<int> decimal(std::string_view s, int low, int high) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long value = 0;
    std::size_t digits = 0;
    // At most nine digits are read, so value cannot overflow. Anything after the digits is
    // ignored, so "12px" gives 12.
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && digits < 9; ++i, ++digits)
        value = value * 10 + (s[i] - '0');
    if (digits == 0) return std::nullopt;
    if (negative) value = -value;
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "#rrggbb"; a value that does not give three hex pairs leaves the colour.
std::optional<ColorRef> colour(const std::string& value) {
    // The '#' becomes a blank and trimming removes it, so "#ff8000" gives 255, 128, 0. Only the
    // first six characters after trimming are read.
    const std::string v = trimmed(replaced(value, "#", ' '));
    if (v.size() < 6) return std::nullopt;
    std::array<int, 3> parts{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = hexDigit(v[2 * i]), low = hexDigit(v[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        parts[i] = high * 16 + low;
    }
    return rgb(parts[0], parts[1], parts[2]);
}

// property is the index into kProperties in readClasses; any other index changes nothing.
void applyProperty(int property, const std::string& value, MarkupClass& current) {
    switch (property) {
    case 0: current.font.setFace(value); break;
    case 1:
        // The size is given in points and stored in tenths: "12pt" becomes "12", then 120. A size
        // outside 1..1000 keeps the previous height.
        if (const auto points = decimal(trimmed(replaced(value, "pt", ' ')), 1, 1000)) current.font.height = *points * 10;
        break;
    case 2:
        if (const auto weight = decimal(value, 0, 1000)) current.font.weight = *weight;
        break;
    // Any other value, such as "normal", turns italic off. Case does not matter.
    case 3: current.font.italic = lowered(value) == "italic"; break;
    case 4:
        if (const auto c = colour(value)) current.textColor = *c;
        break;
    case 5:
        if (const auto c = colour(value)) current.backColor = *c;
        break;
    case 6: {
        const std::string v = lowered(value);
        // Both flags are set each time, so one declaration gives at most one of underline and
        // strike-out.
        current.font.underline = v == "underline";
        current.font.strikeOut = v == "line-through";
        break;
    }
    }
}

// The classes of the style block; false when there are too many.
bool readClasses(const std::string& block, const LogFont& templateFont, std::vector<MarkupClass>& classes) {
    // Index i of this table is the property number that applyProperty switches on.
    static constexpr std::array<std::string_view, 7> kProperties{
        "font-family", "font-size", "font-weight", "font-style", "color", "background", "text-decoration"};
    // current is not reset between classes, so a property a later class does not name keeps the
    // value an earlier class set.
    MarkupClass current;
    current.font = templateFont;
    current.textColor = rgb(0, 0, 0);
    current.backColor = rgb(255, 255, 255);
    std::size_t p = 0;
    // Each '.' starts a class, and the properties are searched from just after it in table order.
    // p moves past each value's ';', so within a class a property is found only after those before
    // it in the table. Example: ".style1 { color: #ff0000; }" pushes one class with red text.
    for (std::size_t dot = block.find('.', p); dot != std::string::npos; dot = block.find('.', p)) {
        p = dot + 1;
        for (int i = 0; i < static_cast<int>(kProperties.size()); ++i) {
            const std::size_t name = block.find(kProperties[static_cast<std::size_t>(i)], p);
            if (name == std::string::npos) continue;
            std::size_t v = name + kProperties[static_cast<std::size_t>(i)].size();
            while (v < block.size() && (block[v] == ':' || block[v] == ' ' || block[v] == '\r' || block[v] == '\n')) ++v;
            const std::size_t semi = block.find(';', v);
            // Without a ';' the property is skipped, and the search for the next name starts at
            // its value.
            if (semi == std::string::npos) {
                p = v;
                continue;
            }
            applyProperty(i, trimmed(std::string_view(block).substr(v, semi - v)), current);
            p = semi + 1;
        }
        // The check comes before the push, so at most kMaxMarkupClasses classes are kept, and one
        // more fails the whole read.
        if (static_cast<int>(classes.size()) >= kMaxMarkupClasses) return false;
        classes.push_back(current);
        p = std::min(p + 1, block.size());
    }
    return true;
}

// One tag of the body: its content between "<" and ">" (or the end).
struct Tag {
    std::string_view content;
    std::size_t next = 0;  // where the body goes on after it
};

Tag tagAt(std::string_view body, std::size_t open) {
    const std::size_t close = body.find('>', open + 1);
    // Without a '>' the tag takes the rest of the body and next is the body's end, which ends
    // readBody's loop.
    if (close == std::string_view::npos) return {body.substr(open + 1), body.size()};
    return {body.substr(open + 1, close - open - 1), close + 1};
}

// The class a FONT tag names ("style" followed by its number), or -1.
int fontTagStyle(std::string_view content) {
    // Example: font class="style12" finds "style", then reads "12" up to the closing quote, giving
    // 12. No digits, or a number outside 0..255, gives -1.
    const std::string lower = lowered(std::string(content));
    const std::size_t at = lower.find("style");
    if (at == std::string::npos) return -1;
    std::size_t i = at + 5;
    while (i < lower.size() && lower[i] == ' ') ++i;
    std::size_t end = i;
    while (end < lower.size() && lower[end] != ' ' && lower[end] != '"') ++end;
    return decimal(std::string_view(lower).substr(i, end - i), 0, kMaxMarkupClasses - 1).value_or(-1);
}

// One walk over the body gives both the text and the ranges, so a tag is
// never counted as a character in one and dropped in the other.
void readBody(std::string_view body, int classCount, StyledMarkup& out) {
    // pendingStyle 0 means no FONT tag is open. Class 0 is the default style, so it never yields a
    // range.
    int pendingStyle = 0;
    int pendingStart = 0;
    for (std::size_t i = 0; i < body.size();) {
        if (body[i] != '<') {
            out.text.push_back(body[i++]);
            continue;
        }
        const Tag tag = tagAt(body, i);
        i = tag.next;
        // Tags compare without case and surrounding blanks, so "<BR>" and "< br >" both break the
        // line.
        const std::string content = lowered(trimmed(tag.content));
        const int position = static_cast<int>(out.text.size());
        if (content == "br") {
            out.text.push_back('\n');
            continue;
        }
        const std::string name = content.substr(0, content.find_first_of(" \t\r\n"));
        if (name == "/font") {
            // Example: a<font class="style1">bc</font> gives the text "abc" and the range {1, 2,
            // 1}. A range that is empty or has style 0 is not recorded.
            if (pendingStyle != 0 && position > pendingStart)
                out.ranges.push_back({pendingStart, position - pendingStart, pendingStyle});
            pendingStyle = 0;
        } else if (name.compare(0, 4, "font") == 0) {
            const int style = fontTagStyle(content);
            pendingStart = position;
            pendingStyle = style > 0 && style < classCount ? style : 0;
        }
    }
}

}  // namespace

std::optional<StyledMarkup> readStyledMarkup(std::string_view markup, const LogFont& templateFont) {
    if (markup.empty()) return std::nullopt;
    // The search is case-sensitive. The block is what lies between the two words, and the body
    // starts at the first '<' after the second word.
    const std::size_t first = markup.find("STYLE");
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = markup.find("STYLE", first + 5);
    if (second == std::string_view::npos) return std::nullopt;

    StyledMarkup out;
    out.styleBlock = std::string(markup.substr(first + 5, second - first - 5));
    const std::size_t bodyStart = markup.find('<', second + 5);
    const std::string_view body = bodyStart == std::string_view::npos ? markup : markup.substr(bodyStart);
    if (!readClasses(out.styleBlock, templateFont, out.classes)) return std::nullopt;
    readBody(body, static_cast<int>(out.classes.size()), out);
    return out;
}

}  // namespace vlm::text
