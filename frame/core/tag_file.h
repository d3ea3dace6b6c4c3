#pragma once
// The tag file (library and personal entry 45): the names of the tags that
// structure the texts, one head per tag and every occurrence of a tag.
//   u16 T, u16 N, T x N name bytes (padded), T x 11-byte TagHead,
//   then 23-byte AllTagInFile records up to the end of the file.
// An occurrence's unit is book - 1 + part x (books of its collection), part 0
// main text, 1 commentary, 2 footnotes; its positions lie in the collection's
// own position space.
#include "app/core/damaged_file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::frame {

struct TagHead {
    static constexpr std::size_t kSize = 11;
    std::uint8_t active = 0;               // the book view walks only active tags
    std::array<std::uint8_t, 2> unused1{};
    std::uint32_t count = 0;               // occurrences of this tag
    std::array<std::uint8_t, 4> unused2{};
    bool operator==(const TagHead&) const = default;
};

struct AllTagInFile {
    static constexpr std::size_t kSize = 23;
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::uint16_t tag = 0;
    std::uint32_t unit = 0;
    std::uint8_t unused = 0;
    bool operator==(const AllTagInFile&) const = default;
};

struct TagFileContents {
    std::uint16_t nameWidth = 0;
    std::vector<std::string> names;  // each exactly nameWidth bytes
    std::vector<TagHead> heads;
    std::vector<AllTagInFile> occurrences;
    bool operator==(const TagFileContents&) const = default;
};

// Reads a whole tag file. units: the collection's unit count (3 x books; 0
// when no books were read, which checks no unit); an occurrence outside it, a tag number outside the names, records out of
// tag order, counts that do not add up to the records, a first position after
// the last, or a table that does not fit the file refuse the file: the answer
// is the file (as file names it) and why. A partial trailing record is ignored.
std::optional<DamagedFile> ReadTagFile(std::string_view bytes, std::uint32_t units, TagFileContents& out,
                                       const std::string& file);

// Reads the personal collection's file with the library's tag count and name
// width (the personal file carries the same tags): its heads and occurrences.
// An empty file is no error and gives nothing.
std::optional<DamagedFile> ReadPersonalTagFile(std::string_view bytes, std::uint16_t tags, std::uint16_t nameWidth,
                                               std::uint32_t units, std::vector<TagHead>& heads,
                                               std::vector<AllTagInFile>& occurrences, const std::string& file);

// Where the heads end: the file's start up to there says how long it may be.
std::uint64_t TagHeadsEnd(std::uint16_t tags, std::uint16_t nameWidth);
// The longest file the heads' counts allow (a partial record included);
// start holds the file from its beginning to TagHeadsEnd.
std::uint64_t TagFileLimit(std::string_view start, std::uint16_t tags, std::uint16_t nameWidth);

std::string WriteTagFile(const TagFileContents& contents);

// Ascending by tag, then first, then last position.
bool CompareAllTagInFile(const AllTagInFile& a, const AllTagInFile& b);

}  // namespace vlm::frame
