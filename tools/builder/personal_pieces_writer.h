#pragma once
// The pieces the personal-book import keeps of each book it imported
// (personal entries 15 and 16), for the sample collection: the book's title
// line as verbatim bytes, then its main text, commentary and footnotes
// whole, so that exporting a sample book gives its text back.
#include "tools/builder/book_corpus.h"

#include <string>

namespace vlm::builder {

void writePersonalBookPieces(const std::string& folder, const BookCorpus& corpus);

}  // namespace vlm::builder
