#pragma once
// The books of a library as the builder holds them before writing: catalogue
// fields and the decoded text of the three parts in the program's 8-bit code,
// with the units (pages, footnote and commentary entries) that divide them
// and the contents entries. Every writer of book data (coded text, book
// information, word index) works from this.
#include "app/core/personal_book_pieces.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vlm::builder {

// Part numbers: 0 main text, 1 commentary, 2 footnotes.
inline constexpr int kMainText = 0, kCommentary = 1, kFootnotes = 2;

struct CorpusPage {
    std::string label;           // program code
    std::uint32_t firstChar = 0; // in the main text
};

struct CorpusEntry {
    std::uint16_t page = 0;      // index of the main-text page it belongs to
    std::uint32_t firstChar = 0; // in its part
};

// A passage listed for the beliefs tree: its text and main-text position.
struct CorpusSource {
    std::string text;  // program code
    std::uint32_t position = 0;
};

struct CorpusContent {
    std::string title;      // program code
    std::uint16_t page = 0; // page value: page number, 0x8000 commentary, 0xC000 footnotes
    std::uint32_t position = 0;
};

struct CorpusBook {
    std::array<std::string, 50> fields;  // catalogue fields in program code
    std::array<std::string, 3> parts;    // decoded text by part number
    std::vector<CorpusPage> pages;
    int pageFormat = 1;                  // 1 or 2: which page table holds the pages
    std::vector<CorpusEntry> footnotes;
    std::vector<CorpusEntry> commentaries;
    std::vector<CorpusContent> contents;
    bool hasAttachments = false;
    std::vector<CorpusSource> sources;   // in the format-2 page slots: a format-1 book only
    std::string source;                  // the file it was read from; empty when generated
    // The tagged text the book was read from, as the pieces a personal
    // collection keeps of it; none when it was not read from one.
    std::optional<vlm::PersonalBookSource> taggedText;

    // Units of a part: the first characters of its pages or entries.
    std::vector<std::uint32_t> UnitStarts(int part) const;
};

struct BookCorpus {
    std::vector<CorpusBook> library;
    std::vector<CorpusBook> personal;
};

// The sample books read from samples/ (throws std::runtime_error naming the
// file and line of a bad source).
BookCorpus sampleCorpus(const std::string& samplesDir);

// A deterministic library of count books of generated text, roughly
// bytesPerBook decoded bytes each, for benchmarks.
BookCorpus syntheticCorpus(int count, std::size_t bytesPerBook);

}  // namespace vlm::builder
