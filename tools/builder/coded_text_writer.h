#pragma once
// Writers of the coded-text file (entry 10) and the book offset file (entry 4)
// of one collection.
#include "tools/builder/book_corpus.h"
#include "tools/builder/text_coder.h"

#include <string>

namespace vlm::builder {

struct CodedTextFiles {
    std::string codedText;  // entry 10: per block and book the codes and a 4-byte trailer
    std::string offsets;    // entry 4: three blocks of 16-byte records
};

// Blocks in the offset file's order: main texts, footnotes, commentaries.
// An empty part has no codes and no trailer; the trailer holds the 32-bit sum
// of the block's bytes, most significant byte first.
CodedTextFiles codedTextFiles(const std::vector<CorpusBook>& books, const CodedCollection& coded);

}  // namespace vlm::builder
