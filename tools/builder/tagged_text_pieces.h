#pragma once
// A personal book's tagged text as the pieces the import keeps of it
// (personal entries 15 and 16): ranges of the book's decoded parts wherever
// the text is the parts' own, and verbatim bytes between them (the tags, the
// page labels, the blanks and line ends the reading dropped), in text order.
// Laying the pieces out again gives the tagged text back (CR LF line ends),
// so a later import rebuilds the same book from it.
#include "app/core/personal_book_pieces.h"
#include "tools/builder/appendix_writer.h"
#include "tools/builder/book_corpus.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vlm::builder {

// The tags that shape a book in a tagged text (program code).
extern const std::string kPageTag, kHeadingTag, kFootnoteTag, kCommentaryTag;

// Collects the pieces in text order; neighbouring verbatim bytes, and
// neighbouring ranges of one part, become one piece.
class TaggedTextPieces {
public:
    void verbatim(std::string_view bytes);
    void part(int part, std::uint32_t start, std::uint32_t end);
    // Throws std::runtime_error when the verbatim bytes outgrow a piece's
    // 32-bit offsets.
    vlm::PersonalBookSource take();

private:
    vlm::PersonalBookSource m_book;
    std::uint64_t m_verbatimSize = 0;
};

// The pieces of a tagged text written for a book that was not read from one
// (the sample collection's books): a page tag with its label before each
// page, the main text with every heading tagged where its title starts the
// text, and after each page's text its commentary and footnote entries in
// their tags. A heading whose title is not the text at its place gets a line
// of its own. Each of the book's appendices gets an attachment tag naming its
// file on the page it starts on, so that the archive of the book's files
// gives each file its page again.
vlm::PersonalBookSource taggedTextPiecesOf(const CorpusBook& book, const std::vector<AppendixSource>& appendices = {});

}  // namespace vlm::builder
