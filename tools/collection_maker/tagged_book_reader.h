#pragma once
// Reads one converted text of the import wizard (program code, CR LF lines,
// tags written "< name >", "< name = value >" and "< / name >") into a book
// of the collection: page tags start pages labelled by their text, headings
// become contents entries (their text stays in the text), footnotes and
// commentaries become entries of their parts on the current page, and every
// other tag is dropped with its text kept. The book also keeps the text
// itself as ranges of its parts and the bytes between them
// (CorpusBook::taggedText), which the collection's pieces hold so that the
// next import restores the same text.
#include "tools/builder/book_corpus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::maker {

// A file of the book's archive that an attachment or picture tag names, and
// where in which part the tag stands.
struct TaggedFile {
    std::string name;  // the tag's value without blanks
    bool picture = false;
    int part = 0;
    std::uint32_t position = 0;
};

// The book's parts, pages, entries and contents; its catalogue fields are
// left to the caller. files, when given, gets the archive files the text's
// tags name.
vlm::builder::CorpusBook ReadTaggedBook(const std::string& code, std::vector<TaggedFile>* files = nullptr);

}  // namespace vlm::maker
