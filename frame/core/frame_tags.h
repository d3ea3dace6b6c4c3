#pragma once
// The tags the main frame keeps for the whole run: the library's names and
// heads and every occurrence of both collections in one list.
//
// With a personal collection the list carries one numbering for all books:
// unit = book - 1 + part x (all books), the numbering the book view decodes
// by, and positions in the combined position space (library and personal
// blocks interleaved). Library and personal occurrences are both moved into
// it, so an occurrence of either collection is found the same way.
#include "frame/core/tag_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vlm::frame {

struct TagMergeLayout {
    std::uint32_t libraryBooks = 0;
    std::uint32_t personalBooks = 0;
    // Exclusive ends of the three blocks (main texts, footnotes, commentaries)
    // in each collection's own position space.
    std::array<std::uint64_t, 3> libraryEnds{};
    std::array<std::uint64_t, 3> personalEnds{};
};

struct FrameTags {
    std::uint16_t m_nTags = 0;
    std::uint16_t m_nTagNameWidth = 0;
    std::uint32_t m_nTagOccurrences = 0;  // of the library file
    std::vector<std::string> m_astrTagNames;
    std::vector<TagHead> m_aTagHeads;       // counts of both collections
    std::vector<TagHead> m_aUserTagHeads;   // the personal file's heads
    std::vector<AllTagInFile> m_aTagOccurrences;
};

// The library file's names, heads and occurrences, in file order.
void LoadLibraryTags(FrameTags& tags, const TagFileContents& library);

// Moves the occurrences of both collections into the combined numbering and
// positions, adds the personal counts to the heads and sorts the list by tag,
// first and last position. Does nothing without personal books.
void MergePersonalTags(FrameTags& tags, const std::vector<TagHead>& personalHeads,
                       const std::vector<AllTagInFile>& personalOccurrences, const TagMergeLayout& layout);

// The tag switches of the settings when none were saved (count -1): T + 3
// switches, the first three off. Saved switches stay as they are.
void DefaultTagSwitches(std::int32_t& count, std::vector<std::uint8_t>& switches, std::uint16_t tags);

}  // namespace vlm::frame
