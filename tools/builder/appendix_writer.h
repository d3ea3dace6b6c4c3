#pragma once
// The appendices of the sample library: the appendix index files (entry 41
// of the library and of the personal collection) and the attachment data
// files they point into (F2000 and F2500 of the library, add_F2000 and
// add_F2001 of the collection: one data file per section), with each
// collection's attachment-kind table in its dictionary header. Every book
// marked "@attachments" gets a picture of each of its first two pages and a
// few small documents tied to them.
#include "tools/builder/book_corpus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::builder {

// One appendix entry before writing: its section, book (0-based within its
// collection), range in a part, name (program code) and bytes.
struct AppendixSource {
    std::uint16_t section = 0;
    std::int32_t book = 0;
    std::int32_t start = 0, end = 0;
    std::uint8_t part = 0;
    std::string name;
    std::string bytes;
};

// The sections, in order, with their stored names (program code).
struct AppendixCollection {
    std::vector<std::string> sectionNames;
    std::vector<AppendixSource> entries;
};

// The index file and one data file per section (every data file number 0).
struct AppendixFiles {
    std::string index;
    std::vector<std::string> dataFiles;
};
AppendixFiles appendixFileBytes(const AppendixCollection& collection, std::uint16_t nameWidth);

// A personal collection's two sections: pictures (0) and documents (1).
inline constexpr std::uint16_t kPictureSection = 0, kDocumentSection = 1;
std::vector<std::string> personalSectionNames();

// The entries the sample library gives one book (id: its 0-based number in
// its collection); none unless the book is marked.
std::vector<AppendixSource> sampleBookAppendices(const CorpusBook& book, std::int32_t id, bool personal);
// The entries the sample library gives the marked books of one collection.
AppendixCollection sampleAppendices(const std::vector<CorpusBook>& books, bool personal);

// Writes both collections' files into the library folder and puts the
// attachment-kind tables into the dictionary headers already written.
void writeAppendixFiles(const std::string& folder, const BookCorpus& corpus);

}  // namespace vlm::builder
