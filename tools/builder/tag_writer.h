#pragma once
// The tag files (entry 45) of the library and of the personal collection:
// u16 T, u16 N, T x N names, T x 11-byte heads (active flag, two unused
// bytes, u32 count, four unused bytes), then 23-byte occurrences (u64 first,
// u64 last, u16 tag, u32 unit, one unused byte) ordered by tag.
//
// The sample tags: "heading" over the line of every contents entry,
// "verse-number" over every "(digits)" in a main text (the Quran's verse
// numbers), "language" and the three text languages without occurrences,
// switched off.
#include "tools/builder/book_corpus.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vlm::builder {

struct SampleTag {
    std::string name;
    std::uint8_t active = 1;
};

struct SampleTagOccurrence {
    std::uint64_t first = 0, last = 0;  // inclusive, in the collection's position space
    std::uint16_t tag = 0;
    std::uint32_t unit = 0;             // book - 1 + part x books (part 1 commentary, 2 footnotes)
};

constexpr std::uint16_t kSampleTagNameWidth = 16;
std::vector<SampleTag> sampleTags();

// The occurrences of the sample tags in a collection, ordered by tag, then
// position.
std::vector<SampleTagOccurrence> sampleTagOccurrences(const std::vector<CorpusBook>& books);
// The same from books handed out one at a time, with their part lengths by part number.
class BookSource;
std::vector<SampleTagOccurrence> sampleTagOccurrences(const BookSource& books,
                                                      const std::vector<std::array<std::uint64_t, 3>>& partLengths);

std::string tagFileBytes(const std::vector<SampleTag>& tags, std::uint16_t nameWidth,
                         const std::vector<SampleTagOccurrence>& occurrences);

}  // namespace vlm::builder
