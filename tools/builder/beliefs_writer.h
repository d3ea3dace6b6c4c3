#pragma once
// The beliefs tree of the sample library (entries 6 Arabic, 7 English and 8
// Farsi, tree node files keyed by book number) and the sources of its books,
// from samples/beliefs.txt.
#include "tools/builder/book_corpus.h"

#include <string>

namespace vlm::builder {

// Gives the books their sources and writes the three tree files into the
// library folder. A samples folder without beliefs.txt (or an empty
// samplesDir) gets trees without nodes.
// Throws std::runtime_error naming the line of a bad source.
void applySampleBeliefs(const std::string& folder, BookCorpus& corpus, const std::string& samplesDir);

}  // namespace vlm::builder
