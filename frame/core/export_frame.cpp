/*
 * Makes the head and tail of an exported text from a dialog's style set. Plain text gets the
 * header, splitter and footer texts as they are. HTML gets a page with a meta charset, one CSS
 * class per dialog style and a right-to-left paragraph, which the caller fills before exportFooter
 * closes it. User texts are escaped and their line breaks turned into <br>.
 */
#include "frame/core/export_frame.h"

#include "controls/core/list_export.h"

#include <cstdio>

namespace vlm::frame {

namespace {

// A browser without the program's fonts shows the nearest Windows face.
std::string familyOf(const std::string& face, bool printing) {
    if (printing) return face;
    static const std::pair<const char*, const char*> fallbacks[] = {
        {kFaceSmp, "Simplified Arabic"},
        {kFaceTrd, "Traditional Arabic"},
        {kFaceCur, "Courier New"},
        {kFaceThm, "Tahoma"},
    };
    // A known face becomes its quoted name followed by its fallback, so kFaceThm gives the quoted
    // face, then ",Tahoma". Any other face is written unquoted.
    for (const auto& [own, windows] : fallbacks)
        if (face == own) return "\"" + face + "\"," + windows;
    return face;
}

// The styles keep their heights in tenths of a point; a negative height is
// a character height in pixels, as fonts of other programs give it (96 dpi).
int pointSize(int height) { return height >= 0 ? height / 10 : (-height * 72 + 48) / 96; }

std::string styleLine(int n, const StyleRecord& style, bool printing) {
    const LogFont& f = style.font;
    // A height of 120 gives 12pt. A height of -16 gives (16*72+48)/96 = 12, where the +48 rounds
    // to the nearest point.
    const int points = pointSize(f.height);
    const char* decoration = f.underline ? "underline" : f.strikeOut ? "line-through" : "none";
    // Red sits in the low byte, then green, then blue, so a ColorRef of 0x0000FF prints as
    // #ff0000.
    const auto red = [](ColorRef c) { return static_cast<unsigned>(c & 0xFF); };
    const auto green = [](ColorRef c) { return static_cast<unsigned>((c >> 8) & 0xFF); };
    const auto blue = [](ColorRef c) { return static_cast<unsigned>((c >> 16) & 0xFF); };
    const std::string family = familyOf(f.face(), printing);
    // Measures only the variable parts. The 160 spare bytes give room for the format's fixed text,
    // the six colour digits pairs and the font style.
    const int needed = std::snprintf(nullptr, 0, "%d%s%d%d%s", n, family.c_str(), points, f.weight, decoration);
    std::string line(static_cast<std::size_t>(needed) + 160, '\0');
    const int written = std::snprintf(
        line.data(), line.size(),
        ".style%d {font-family:%s ;font-size:%dpt ;font-weight:%d ;font-style:%s ;color:#%.2x%.2x%.2x "
        ";background:#%.2x%.2x%.2x ;text-decoration:%s;} \r\n",
        n, family.c_str(), points, f.weight, f.italic ? "italic" : "normal", red(style.textColor),
        green(style.textColor), blue(style.textColor), red(style.backColor), green(style.backColor),
        blue(style.backColor), decoration);
    line.resize(static_cast<std::size_t>(written));
    return line;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes past the inserted text, so a replacement that contains the searched text
    // is never replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A user's text in a style class, escaped, with its line breaks as <br>.
std::string fontElement(int style, const std::string& text, bool bareNewLines) {
    std::string body = controls::HtmlEscape(text);
    // \r\n pairs go first, so each becomes one <br>. Replacing lone \n first would leave a stray
    // \r behind. Only the header text has its lone \n converted as well.
    replaceAll(body, "\r\n", "<br>");
    if (bareNewLines) replaceAll(body, "\n", "<br>");
    return "<FONT class=\"style" + std::to_string(style) + "\">" + body + "</FONT>";
}

}  // namespace

std::string htmlLines(const std::string& text) {
    std::string body = controls::HtmlEscape(text);
    replaceAll(body, "\r\n", "<br>");
    replaceAll(body, "\n", "<br>");
    return body;
}

std::string exportHeader(const DialogStyleSet& styles, bool html, bool printing, const std::string& charset) {
    if (!html) return (styles.exportHeaderOn ? styles.exportHeaderText : std::string()) + styles.exportSplitterText;
    std::string header = "<HTML><meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset +
                         "\"> <BODY> <STYLE TYPE=\"text/css\">\r\n<!--\r\nFONT{}\r\n";
    for (int i = 0; i < kDialogStyleCount; ++i)
        header += styleLine(i, styles.styles[static_cast<std::size_t>(i)], printing);
    header += "-->\r\n</STYLE>\r\n<p class=MsoNormal dir=RTL style='text-align:right;direction:rtl;unicode-bidi:embed'><span "
              "lang=AR-SA>";
    // Style 1 is the header, 2 the splitter and 3 the footer. The splitter is written even when
    // the header is off.
    if (styles.exportHeaderOn) header += fontElement(1, styles.exportHeaderText, true);
    header += fontElement(2, styles.exportSplitterText, false);
    return header;
}

std::string exportFooter(const DialogStyleSet& styles, bool html) {
    if (!html) return styles.exportFooterOn ? styles.exportFooterText : std::string();
    const std::string end = "</span></p> </BODY> </HTML>";
    // Closes the span, paragraph and page the HTML header opened.
    return styles.exportFooterOn ? fontElement(3, styles.exportFooterText, false) + end : end;
}

}  // namespace vlm::frame
