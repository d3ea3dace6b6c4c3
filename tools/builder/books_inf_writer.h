#pragma once
// Writer of the book-information file (entry 12) of one collection.
//
// Layout: the 239-byte records; the catalogue texts of every book; the
// format-1 page tables, then their labels; the format-2 page tables, then
// their labels; the footnote entry tables; the commentary entry tables; the
// contents tables; the contents titles, which run to the end of the file.
// So the first record's table offsets also mark where the catalogue texts
// (offset 200), the format-1 labels (204) and the format-2 labels (212) end.
#include "tools/builder/book_corpus.h"
#include "tools/builder/text_coder.h"

#include <string>

namespace vlm::builder {

std::string booksInfBytes(const std::vector<CorpusBook>& books, const CodedCollection& coded);

}  // namespace vlm::builder
