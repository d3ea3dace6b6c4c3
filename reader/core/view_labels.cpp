/*
 * Lists a book view's label texts from the page index. Part 0 copies the page labels as they are.
 * Part 1 reads the commentary entries and any other part the footnotes.
 */
#include "reader/core/view_labels.h"

#include "app/core/page_index.h"

namespace vlm::reader {

std::vector<std::string> viewLabelTexts(const CPageA& pages, int part, const std::string& prefix) {
    if (part == 0) return pages.m_aLabels;
    std::vector<std::string> texts;
    const std::vector<EntryRecord>& entries = part == 1 ? pages.m_aCommentaries : pages.m_aFootnotes;
    texts.reserve(entries.size());
    for (const EntryRecord& e : entries)
        texts.push_back(prefix + (e.page < pages.m_aLabels.size() ? pages.m_aLabels[e.page] : std::string()));
    return texts;
}

}  // namespace vlm::reader
