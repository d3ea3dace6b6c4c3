/*
 * Builds a selection's reference text and position value from the book's table row and its page
 * index. Main-text positions get their page labels directly. Commentary and footnote positions go
 * through the entry that holds them and that entry's main-text page.
 */
#include "reader/core/selection_reference.h"

#include "app/core/page_index.h"
#include "app/core/ui_string_numbers.h"

namespace vlm::reader {

namespace {

struct EntryPage {
    std::string label;
    int firstChar = 0;
};

// The main-text page of the entry that holds position in part 1 or 2.
EntryPage entryPageAt(const CPageA& pages, int part, int position) {
    const std::vector<EntryRecord>& entries = part == 1 ? pages.m_aCommentaries : pages.m_aFootnotes;
    if (entries.empty()) return {};
    // Part 1 searches the commentary entries with FindEntryB and part 2 the footnotes with
    // FindEntryA. An index outside the chosen list gives an empty label and first character 0, as
    // an empty list does.
    const int entry = part == 1 ? pages.FindEntryB(position) : pages.FindEntryA(position);
    if (entry < 0 || entry >= static_cast<int>(entries.size())) return {};
    const std::size_t page = entries[static_cast<std::size_t>(entry)].page;
    EntryPage out;
    if (page < pages.m_aLabels.size()) out.label = pages.m_aLabels[page];
    if (page < pages.m_aPages.size()) out.firstChar = static_cast<int>(pages.m_aPages[page].firstChar);
    return out;
}

}  // namespace

SelectionReference selectionReference(const BookTable& table, const CPageA& pages, int part, int selStart,
                                      int selEnd, const std::function<std::string(int)>& uiString) {
    // Without a volume the prefix reads "title - author -". With volume 3 it reads "title - author
    // - <volume word> 3 -".
    std::string prefix = table[1] + " - " + table[2] + " -";
    // "0" is how the catalogue writes "no volume", as in the book's display title.
    if (!table[3].empty() && table[3] != "0") prefix = table[1] + " - " + table[2] + " - " + uiString(vlm::ui_string::kReferenceVolume) + " " + table[3] + " -";

    std::string a, b;
    SelectionReference out;
    std::string partWord;
    if (part == 1 || part == 2) {
        const EntryPage first = entryPageAt(pages, part, selStart);
        a = first.label;
        b = entryPageAt(pages, part, selEnd).label;
        out.positionValue = first.firstChar;
        partWord = " " + uiString(part == 1 ? vlm::ui_string::kReferenceCommentary : vlm::ui_string::kReferenceFootnotes);
    } else {
        // Any part other than 1 or 2 is treated as main text, and the selection start itself
        // becomes the position value.
        pages.GetPageLabel(a, selStart, 0);
        pages.GetPageLabel(b, selEnd, 0);
        out.positionValue = selStart;
    }
    out.text = prefix + partWord + " " + uiString(vlm::ui_string::kReferencePage) + " " + a;
    // The end label is added only when it differs: a selection within page 12 ends "<page word>
    // 12", and one running from 12 to 13 ends "12 - 13".
    if (a != b) out.text += " - " + b;
    return out;
}

}  // namespace vlm::reader
