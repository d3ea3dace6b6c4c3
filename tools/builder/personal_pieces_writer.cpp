/*
 * Writes a collection's two personal piece files (entries 15 and 16). Each book in source order
 * gives its own tagged text when it carries one, or else one built from the book and its sample
 * appendices. vlm::personalBookFiles turns the whole list into an index and a raw part, and each
 * goes to its "add_" file in the attach folder. An empty source writes nothing, so no file of an
 * earlier run is touched.
 */
#include "tools/builder/personal_pieces_writer.h"

#include "app/core/personal_book_pieces.h"
#include "tools/builder/book_source.h"
#include "tools/builder/personal_collection_writer.h"
#include "tools/builder/tagged_text_pieces.h"

#include <fstream>
#include <stdexcept>

namespace vlm::builder {

namespace {

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Truncates before writing, so a shorter rewrite leaves no old tail; a failed open, write or
    // flush throws naming the path.
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

void writePersonalBookPieces(const std::string& attachFolder, const BookSource& source) {
    if (source.empty()) return;
    std::vector<vlm::PersonalBookSource> books;
    // Books are reached only through the withBook callback, so each book's piece is copied into
    // books inside it; the index i doubles as the book's number for its appendices.
    for (std::size_t i = 0; i < source.size(); ++i) source.withBook(i, [&](const CorpusBook& b) {
        books.push_back(b.taggedText ? *b.taggedText : taggedTextPiecesOf(b, sampleBookAppendices(b, static_cast<std::int32_t>(i), true)));
    });
    const auto [index, raw] = vlm::personalBookFiles(books);
    writeBytes(personalFileIn(attachFolder, 15), index);
    writeBytes(personalFileIn(attachFolder, 16), raw);
}

}  // namespace vlm::builder
