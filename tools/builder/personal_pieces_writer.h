#pragma once
// The pieces the personal-book import keeps of each book it imported
// (personal entries 15 and 16): the book's title line as verbatim bytes,
// then its main text, commentary and footnotes whole, so that exporting a
// book gives its text back.
#include "tools/builder/book_corpus.h"

#include <string>

namespace vlm::builder {

class BookSource;
// attachFolder ends in '/'.
void writePersonalBookPieces(const std::string& attachFolder, const BookSource& books);

}  // namespace vlm::builder
