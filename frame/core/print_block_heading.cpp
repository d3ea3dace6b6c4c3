/*
 * Builds the text heading of a printed block from the book table's title, author and volume
 * columns and the UI strings, and turns that heading into HTML for printing. The part number picks
 * the wording: main text, commentary or footnotes.
 */
#include "frame/core/print_block_heading.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/list_export.h"

namespace vlm::frame {

std::string printBlockHeading(const BookTable& table, int part, const std::string& first, const std::string& last,
                              const std::function<std::string(int)>& uiString) {
    // "0" is how the catalogue writes "no volume".
    const bool volume = !table[3].empty() && table[3] != "0";
    // With a volume, for example "3", the book text is title, author and the volume string
    // followed by 3, each joined by " - ".
    const std::string book = !volume ? table[1] + " - " + table[2] + " "
                                              : table[1] + " - " + table[2] + " - " + uiString(vlm::ui_string::kReferenceVolume) + " " + table[3];
    const std::string page = uiString(vlm::ui_string::kReferencePage);
    if (part == 0) {
        if (first == last) return book + " - " + page + " " + first + "\r\n";
        return book + " - " + page + " " + first + " - " + last + "\r\n";
    }
    // Any part other than 0 or 1 is worded as footnotes, and these headings end without the line
    // break that the main-text heading carries.
    const std::string where = book + " - " + uiString(part == 1 ? vlm::ui_string::kReferenceCommentary : vlm::ui_string::kReferenceFootnotes) + " " + page + " " + first;
    return first == last ? where : where + " - " + last;
}

std::string printBlockHeadingHtml(const std::string& heading) {
    std::string body = controls::HtmlEscape(heading);
    // Escaping comes before the breaks are replaced, so the inserted tags stay markup. The search
    // resumes where the replacement began, because "<br>" holds no line break.
    for (std::size_t at = body.find("\r\n"); at != std::string::npos; at = body.find("\r\n", at))
        body.replace(at, 2, "<br>");
    return "<FONT class=\"style5\">" + body + "</FONT>";
}

}  // namespace vlm::frame
