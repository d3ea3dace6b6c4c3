#pragma once
// The tagged text the sample library keeps for one of its personal books, as
// the import's restore and the book export write it (CR LF line ends): what
// the tests of those roads expect to read back.
#include "tools/builder/book_corpus.h"
#include "tools/builder/tagged_text_pieces.h"

#include <string>

namespace vlm::test {

inline std::string sampleTaggedText(const vlm::builder::CorpusBook& book) {
    const vlm::PersonalBookSource kept = vlm::builder::taggedTextPiecesOf(book, vlm::builder::sampleBookAppendices(book, 0, true));
    std::string text;
    for (const vlm::PersonalPieceRec& piece : kept.pieces) {
        const std::string& from = piece.source == 3 ? kept.verbatim : book.parts[piece.source];
        for (std::uint32_t i = piece.start; i < piece.end && i < from.size(); ++i)
            text += from[i] == '\n' ? std::string("\r\n") : std::string(1, from[i]);
    }
    return text;
}

}  // namespace vlm::test
