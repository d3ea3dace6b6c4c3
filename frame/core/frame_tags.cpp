/*
 * Builds the frame's tag tables from the parsed tag files. LoadLibraryTags fills them from the
 * library file. MergePersonalTags then renumbers every library occurrence into the combined units
 * and positions, appends the shifted personal ones and re-sorts the list. DefaultTagSwitches fills
 * unsaved switches from the final tag count.
 */
#include "frame/core/frame_tags.h"

#include "app/core/book_offsets.h"

#include <algorithm>

namespace vlm::frame {

void LoadLibraryTags(FrameTags& t, const TagFileContents& library) {
    t.m_nTags = static_cast<std::uint16_t>(library.names.size());
    t.m_nTagNameWidth = library.nameWidth;
    t.m_astrTagNames = library.names;
    t.m_aTagHeads = library.heads;
    // The personal heads are cleared here, so a later merge without personal books leaves none.
    t.m_aUserTagHeads.clear();
    t.m_aTagOccurrences = library.occurrences;
    t.m_nTagOccurrences = static_cast<std::uint32_t>(library.occurrences.size());
}

void MergePersonalTags(FrameTags& t, const std::vector<TagHead>& personalHeads,
                       const std::vector<AllTagInFile>& personalOccurrences, const TagMergeLayout& l) {
    // Without personal books, all equals libraryBooks, so the library numbering already is the
    // combined one.
    if (l.personalBooks == 0) return;
    const std::uint64_t all = std::uint64_t{l.libraryBooks} + l.personalBooks;
    // Blocks follow the unit table: main text, footnotes (part 2), commentary (part 1).
    const std::array<std::uint64_t, 3> personalBase{0, l.personalEnds[0], l.personalEnds[1]};
    for (auto& r : t.m_aTagOccurrences) {
        // For example, with 10 library and 4 personal books, library unit 23 is part 2, book 3 and
        // becomes 3 + 2 x 14 = 31. Personal unit 5 is part 1, book 1 and becomes 10 + 1 + 14 = 25.
        const std::uint32_t part = l.libraryBooks ? r.unit / l.libraryBooks : 0;
        const std::uint32_t book = l.libraryBooks ? r.unit % l.libraryBooks : 0;
        const auto shift = personalBase[static_cast<std::size_t>(vlm::blockOfPart(static_cast<int>(part)))];
        r.first += shift;
        r.last += shift;
        r.unit = static_cast<std::uint32_t>(book + part * all);
    }
    t.m_aUserTagHeads = personalHeads;
    // Counts are added by index, up to the shorter of the two head lists.
    for (std::size_t i = 0; i < t.m_aTagHeads.size() && i < personalHeads.size(); ++i)
        t.m_aTagHeads[i].count += personalHeads[i].count;
    for (AllTagInFile r : personalOccurrences) {
        const std::uint32_t part = r.unit / l.personalBooks;
        const std::uint32_t book = r.unit % l.personalBooks;
        const auto shift = l.libraryEnds[static_cast<std::size_t>(vlm::blockOfPart(static_cast<int>(part)))];
        r.first += shift;
        r.last += shift;
        r.unit = static_cast<std::uint32_t>(l.libraryBooks + book + part * all);
        t.m_aTagOccurrences.push_back(r);
    }
    // The sort is stable, so equal keys keep their order. Without personal occurrences the list
    // keeps its file order.
    if (!personalOccurrences.empty())
        std::stable_sort(t.m_aTagOccurrences.begin(), t.m_aTagOccurrences.end(), CompareAllTagInFile);
}

void DefaultTagSwitches(std::int32_t& count, std::vector<std::uint8_t>& switches, std::uint16_t tags) {
    // For example, 20 tags give 23 switches: three 0s, then twenty 1s.
    if (count != -1) return;
    count = tags + 3;
    switches.assign(static_cast<std::size_t>(count), 1);
    for (std::size_t i = 0; i < 3; ++i) switches[i] = 0;
}

}  // namespace vlm::frame
