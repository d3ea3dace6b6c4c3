/*
 * Finds a phrase in a cell's text and builds the file of a find-all. FindInText gets a start from
 * FindInItem and measures the end through the folded text; FindAllInText repeats it forward from
 * each match; FindAllFile joins the matched items with separators between the export header and
 * footer, as plain text or HTML.
 */
#include "controls/core/text_find.h"

#include "controls/core/control_services.h"
#include "controls/core/list_export.h"

namespace vlm::controls {

TextMatch FindInText(const QString& text, const FindOptions& options, int from, int limit) {
    int extra = 0;
    // The direction flag is the reverse of the options' backward setting.
    const int start = FindInItem(text, options, !options.backward(), from, limit, &extra);
    if (start < 0) return {};
    // The match covers the phrase's folded length plus whatever the folding
    // dropped inside it.
    const NormalizedText n = NormalizeWideCellText(text, options);
    const int phraseLength = static_cast<int>(options.preparedWide.size());
    const int normStart = n.toNorm[static_cast<std::size_t>(start)];
    const int normLast = normStart + phraseLength - 1;
    // An empty phrase, or one that runs past the folded text, gives a zero-length match at the
    // start.
    if (phraseLength <= 0 || normLast >= static_cast<int>(n.toCell.size())) return {start, start};
    return {start, n.toCell[static_cast<std::size_t>(normLast)] + 1};
}

std::vector<TextMatch> FindAllInText(const QString& text, const FindOptions& options) {
    FindOptions forward = options;
    if (forward.backward()) {
        forward.command = kFindNext;
        // Matches are gathered from the start of the text, so a backward search becomes a forward
        // one, its command and prepared phrase both replaced.
        forward.preparedWide = options.forwardPhrase();
    }
    std::vector<TextMatch> matches;
    const int length = static_cast<int>(text.size());
    for (int from = 0; from < length;) {
        const TextMatch m = FindInText(text, forward, from, length);
        if (m.start < 0) break;
        matches.push_back(m);
        // Moving at least one past the start keeps a zero-length match from repeating endlessly.
        from = qMax(m.end, m.start + 1);
    }
    return matches;
}

namespace {

std::string withLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        // Every LF becomes CR LF and a stray CR is dropped, so "a\nb" and "a\r\nb" both come out
        // as "a\r\nb".
        if (c == '\n') out += "\r\n";
        else if (c != '\r') out += c;
    }
    return out;
}

std::string lineEndsAsBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Each CR LF pair becomes one <br>; the items were escaped earlier, so the tag stays
            // markup.
            out += "<br>";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string FindAllFile(const std::vector<std::string>& matchedItems, const std::string& separator, bool html) {
    std::string collected;
    for (const std::string& item : matchedItems) {
        // Every item is preceded by a line end and the separator; a final line end follows the
        // last item.
        collected += "\r\n";
        if (html) collected += "<FONT class=\"style2\">" + HtmlEscape(separator) + "</FONT>";
        else collected += separator;
        collected += withLineEnds(html ? HtmlEscape(item) : item);
    }
    collected += "\r\n";
    if (html) collected = "<FONT class=\"style6\">" + lineEndsAsBreaks(collected) + "</FONT>";
    return exportHeader(html) + collected + exportFooter(html);
}

}  // namespace vlm::controls
