#include "tools/builder/personal_pieces_writer.h"

#include "app/core/personal_book_pieces.h"
#include "tools/builder/book_source.h"
#include "tools/builder/personal_collection_writer.h"

#include <fstream>
#include <stdexcept>

namespace vlm::builder {

namespace {

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

void writePersonalBookPieces(const std::string& attachFolder, const BookSource& source) {
    if (source.empty()) return;
    std::vector<vlm::PersonalBookSource> books;
    for (std::size_t i = 0; i < source.size(); ++i) source.withBook(i, [&](const CorpusBook& b) {
        vlm::PersonalBookSource s;
        s.verbatim = b.fields[1] + "\n";
        s.pieces.push_back({3, 0, static_cast<std::uint32_t>(s.verbatim.size()), 0});
        // The commentary and footnotes follow the main text, each joined to it by a blank.
        for (int part : {kMainText, kCommentary, kFootnotes})
            if (!b.parts[part].empty())
                s.pieces.push_back({static_cast<std::uint8_t>(part), 0, static_cast<std::uint32_t>(b.parts[part].size()),
                                    static_cast<std::uint8_t>(part == kMainText ? 0 : 1)});
        books.push_back(std::move(s));
    });
    const auto [index, raw] = vlm::personalBookFiles(books);
    writeBytes(personalFileIn(attachFolder, 15), index);
    writeBytes(personalFileIn(attachFolder, 16), raw);
}

}  // namespace vlm::builder
