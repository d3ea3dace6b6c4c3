#pragma once
// Finding in the text of a formatted text control under the find dialog's
// options, and the file a find-all writes from the items that matched.
#include "controls/core/find_options.h"

#include <QString>

#include <string>
#include <vector>

namespace vlm::controls {

struct TextMatch {
    int start = -1;  // text position of the first matched character, -1 for none
    int end = -1;    // text position just after the match
};

// The prepared phrase of options searched in text from position from: forward
// up to limit, or backward from from down to 0. Folding, whole words and the
// positions of dropped characters follow the lists' search.
TextMatch FindInText(const QString& text, const FindOptions& options, int from, int limit);

// Every match in text from its start, in order.
std::vector<TextMatch> FindAllInText(const QString& text, const FindOptions& options);

// The find-all file of the items that matched (program code): each item is
// preceded by a line end and the separator, and its line feeds become line
// ends; the whole ends with a line end. HTML escapes the texts, shows the
// separator in style 2, turns line ends into "<br>" and wraps all in style 6,
// between the export header and footer.
std::string FindAllFile(const std::vector<std::string>& matchedItems, const std::string& separator, bool html);

}  // namespace vlm::controls
