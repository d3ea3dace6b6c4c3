/*
 * Builds the place text shown for a book position, and finds the position and page labels it needs
 * from loaded page tables. For main text the labels come straight from the page lookup; for
 * commentary and footnotes they come through the page of the entry.
 */
#include "navigation/core/place_text.h"

#include "app/core/page_index.h"

namespace vlm::nav {

std::string BookLabel(const BookTable& book, const std::string& volumeWord) {
    // "0" marks a work of one volume, as in the book's display title.
    if (book[3].empty() || book[3] == "0") return " " + book[1] + " - " + book[2] + " -";
    return " " + book[1] + " - " + book[2] + " - " + volumeWord + " " + book[3];
}

std::string PlaceText(const std::string& bookLabel, int part, const std::string& startLabel,
                      const std::string& endLabel, const PlaceWords& words) {
    std::string text = bookLabel;
    // Any part other than 1 or 2 adds no word, so part 0 reads as main text.
    if (part == 1) text += " " + words.commentary;
    else if (part == 2) text += " " + words.footnotes;
    text += " " + words.page + " " + startLabel;
    // A range that starts and ends on one page shows a single label.
    if (startLabel != endLabel) text += " - " + endLabel;
    return text;
}

namespace {

// The page an entry of commentary (B) or footnotes (A) belongs to, as the
// main-text position of that page and its label.
void EntryPlace(const CPageA& pages, int part, int position, int& pagePosition, std::string& label) {
    const auto& entries = part == 1 ? pages.m_aCommentaries : pages.m_aFootnotes;
    pagePosition = 0;
    label.clear();
    if (entries.empty()) return;
    const int e = part == 1 ? pages.FindEntryB(position) : pages.FindEntryA(position);
    const std::size_t page = entries[static_cast<std::size_t>(e)].page;
    // A page index beyond the page table leaves position 0 and an empty label.
    if (page >= pages.m_aPages.size()) return;
    pagePosition = static_cast<int>(pages.m_aPages[page].firstChar);
    if (page < pages.m_aLabels.size()) label = pages.m_aLabels[page];
}

}  // namespace

PagePlace LocatePlace(const CPageA& pages, int part, int start, int end) {
    PagePlace place;
    if (part == 0) {
        pages.GetPageLabel(place.startLabel, start, 0);
        pages.GetPageLabel(place.endLabel, end, 0);
        place.positionValue = start;
        return place;
    }
    // Only the start's page gives the position value; the end supplies its label alone.
    int ignored = 0;
    EntryPlace(pages, part, start, place.positionValue, place.startLabel);
    EntryPlace(pages, part, end, ignored, place.endLabel);
    return place;
}

}  // namespace vlm::nav
