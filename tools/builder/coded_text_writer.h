#pragma once
// Writers of the coded-text file (entry 10) and the book offset file (entry 4)
// of one collection.
#include "tools/builder/book_corpus.h"
#include "tools/builder/text_coder.h"

#include <array>
#include <string>
#include <vector>

namespace vlm::builder {

struct CodedTextFiles {
    std::string codedText;  // entry 10: per block and book the codes and a 4-byte trailer
    std::string offsets;    // entry 4: three blocks of 16-byte records
};

// Blocks in the offset file's order: main texts, footnotes, commentaries.
// An empty part has no codes and no trailer; the trailer holds the 32-bit sum
// of the block's bytes, most significant byte first.
CodedTextFiles codedTextFiles(const std::vector<CorpusBook>& books, const CodedCollection& coded);

class BookSource;

// What stays of a collection once its books were coded into the files: the
// books without their text, the codes' unit offsets and sizes without the
// codes, and each book's decoded part lengths by part number.
struct StreamedCollection {
    std::vector<CorpusBook> books;
    CodedCollection coded;
    std::vector<std::array<std::uint64_t, 3>> partLengths;
};

// The same files written book by book: only one book's text and codes are
// held at a time (the later blocks wait in temporary files beside the
// coded-text file).
StreamedCollection writeCodedTextFiles(const BookSource& books, const TextCoder& coder, const std::string& codedTextPath,
                                       const std::string& offsetsPath);

}  // namespace vlm::builder
