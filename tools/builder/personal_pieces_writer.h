#pragma once
// The pieces the personal-book import keeps of each book it imported
// (personal entries 15 and 16): the book's tagged text, the tagged text it
// was read from or one written for it (tools/builder/tagged_text_pieces.h),
// so that exporting a book, or restoring it for the next import, gives back
// a text that makes the same book.
#include "tools/builder/book_corpus.h"

#include <string>

namespace vlm::builder {

class BookSource;
// attachFolder ends in '/'.
void writePersonalBookPieces(const std::string& attachFolder, const BookSource& books);

}  // namespace vlm::builder
