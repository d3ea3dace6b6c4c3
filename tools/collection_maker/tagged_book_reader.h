#pragma once
// Reads one converted text of the import wizard (program code, CR LF lines,
// tags written "< name >", "< name = value >" and "< / name >") into a book
// of the collection: page tags start pages labelled by their text, headings
// become contents entries (their text stays in the text), footnotes and
// commentaries become entries of their parts on the current page, and every
// other tag is dropped with its text kept.
#include "tools/builder/book_corpus.h"

#include <string>

namespace vlm::maker {

// The book's parts, pages, entries and contents; its catalogue fields are
// left to the caller.
vlm::builder::CorpusBook ReadTaggedBook(const std::string& code);

}  // namespace vlm::maker
