#pragma once
// The reference tools of the sample library: the tools file (entry 18), the
// tools-book file (17) and the tools-word file (39). Each kind lists a few
// words, names, places or subjects; their references are the places where
// they occur in the books (main text, commentary, footnotes). The personal
// collection gets its own copies of 18 and 17 over the program-wide book
// numbering and no word file, so the page falls back to the library's.
#include "tools/builder/book_corpus.h"

#include <string>
#include <vector>

namespace vlm::builder {

// The items of kind k, in UTF-8 (a leading '*' is kept in the item text and
// left out of the search for its places).
const std::vector<std::vector<std::string>>& sampleToolItems();

struct ToolsFiles {
    std::string tools, books, words;
};
// wordWidth: W of the word file's (W + 4)-byte records.
ToolsFiles toolsFileBytes(const BookCorpus& corpus, int wordWidth);

// Writes the files into the library folder; the word width comes from the
// dictionary headers already written (the larger of both collections').
void writeToolsFiles(const std::string& folder, const BookCorpus& corpus);

}  // namespace vlm::builder
