#include "frame/core/selected_text.h"

namespace vlm::frame {

SelectedText selectedText(int partLength, int start, int end, bool limit, const std::function<char16_t(int)>& charAt) {
    SelectedText out;
    if (partLength < 1) {
        out.error = 8838;
        return out;
    }
    // The end is exclusive: a selection running to the part's end keeps its
    // last character.
    if (end > partLength) end = partLength;
    if (start < 0 || start >= end) {
        out.error = 8848;
        return out;
    }
    if (limit && end - start > kSelectionLimit) {
        const int cut = start + kSelectionLimit;
        int at = cut;
        while (at > start && charAt(at) != u'\n' && charAt(at) != u' ') --at;
        // A run without a blank is cut where the limit falls, not emptied.
        end = at > start ? at : cut;
    }
    out.text.reserve(static_cast<std::size_t>(end - start));
    for (int p = start; p < end; ++p) out.text.push_back(charAt(p));
    return out;
}

}  // namespace vlm::frame
