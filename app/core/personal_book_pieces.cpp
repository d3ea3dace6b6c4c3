/*
 * Serialises the personal pieces. The index file holds the per-book records, then one more record
 * at the end, then every book's pieces in book order. The raw file is the books' verbatim bytes
 * back to back.
 */
#include "app/core/personal_book_pieces.h"

#include "platform/le_bytes.h"

namespace vlm {

std::string personalPieceBytes(const PersonalPieceRec& p) {
    std::string b;
    appendU8(b, p.source);
    appendU32(b, p.start);
    appendU32(b, p.end);
    appendU8(b, p.lineSwitch);
    return b;
}

std::pair<std::string, std::string> personalBookFiles(const std::vector<PersonalBookSource>& books) {
    std::string records, pieces, raw;
    std::uint32_t piece = 0;
    for (const PersonalBookSource& b : books) {
        appendU32(records, piece);
        appendU64(records, raw.size());
        for (const PersonalPieceRec& p : b.pieces) pieces += personalPieceBytes(p);
        piece += static_cast<std::uint32_t>(b.pieces.size());
        raw += b.verbatim;
    }
    // The closing record holds the totals: for books of 3 and 2 pieces, the first-piece fields
    // read 0, 3, then 5.
    appendU32(records, piece);
    appendU64(records, raw.size());
    return {records + pieces, raw};
}

}  // namespace vlm
