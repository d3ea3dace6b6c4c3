/*
 * Turns a place in a book part into its main-text position and page label. It also builds the
 * book, comment and favourite texts from a catalogue record, whose columns 1, 2 and 3 it places as
 * title, author and volume.
 */
#include "notes/core/note_place.h"

#include "app/core/page_index.h"

namespace vlm::notes {

NotePlace notePlace(const CPageA& pages, int part, std::uint32_t partPosition) {
    NotePlace place;
    // The page tables take int positions, so values above INT32_MAX are clamped before the lookup.
    const int position = static_cast<int>(std::min<std::uint32_t>(partPosition, INT32_MAX));
    if (part == 0) {
        place.mainPosition = partPosition;
        pages.GetPageLabel(place.label, position, 0);
        return place;
    }
    const std::vector<EntryRecord>& table = part == 1 ? pages.m_aCommentaries : pages.m_aFootnotes;
    // Any lookup that misses returns the place as it was made: main position 0 and an empty label.
    if (table.empty()) return place;
    const int entry = part == 1 ? pages.FindEntryB(position) : pages.FindEntryA(position);
    if (entry < 0 || static_cast<std::size_t>(entry) >= table.size()) return place;
    // A commentary or footnote entry records the main-text page it belongs to, and that page's
    // first character and label stand for the place.
    const std::size_t page = table[static_cast<std::size_t>(entry)].page;
    if (page >= pages.m_aPages.size() || page >= pages.m_aLabels.size()) return place;
    place.mainPosition = pages.m_aPages[page].firstChar;
    place.label = pages.m_aLabels[page];
    return place;
}

namespace {

// "0" is how the catalogue writes "no volume".
bool noVolume(const BookTable& record) { return record[3].empty() || record[3] == "0"; }

}  // namespace

std::string noteBookText(const BookTable& record, const UiText& ui) {
    if (noVolume(record)) return " " + record[1] + " - " + record[2] + " -";
    return " " + record[1] + " - " + record[2] + " - " + ui(410) + " " + record[3];
}

std::string commentDescription(const BookTable& record, int part, const std::string& label, const UiText& ui) {
    const std::string book = noteBookText(record, ui);
    if (part == 1) return book + " " + ui(178) + " " + ui(413) + " " + label;
    if (part == 2) return book + " " + ui(92) + " " + ui(413) + " " + label;
    return book + " " + ui(413) + " " + label;
}

std::string favoriteDefaultTitle(const BookTable& record, const std::string& label, const UiText& ui) {
    if (noVolume(record)) return record[1] + " - " + record[2] + " - " + ui(413) + " " + label + " ";
    return record[1] + " - " + record[2] + " - " + ui(410) + " " + record[3] + " " + ui(413) + " " + label;
}

}  // namespace vlm::notes
