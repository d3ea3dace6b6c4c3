/*
 * Produces a collection's coded-text file and its offset file, either wholly in memory or streamed
 * book by book. Both lay out the codes as three blocks by part, with each book's non-empty codes
 * followed by a 4-byte sum. Both write one offset record per part and book, in part order, pairing
 * where the codes start with a running total of decoded lengths. The streamed writer fills the
 * later blocks into temporary files and appends them to the main file once every book is coded.
 */
#include "tools/builder/coded_text_writer.h"

#include "app/core/book_offsets.h"
#include "tools/builder/book_source.h"
#include "tools/builder/library_builder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vlm::builder {

CodedTextFiles codedTextFiles(const std::vector<CorpusBook>& books, const CodedCollection& coded) {
    CodedTextFiles out;
    std::vector<_AllBookInf> records;
    std::uint64_t running = 0;
    for (const int part : {kMainText, kFootnotes, kCommentary}) {
        for (std::size_t b = 0; b < books.size(); ++b) {
            const std::string& codes = coded.books[b].codes[static_cast<std::size_t>(part)];
            // running is never reset between parts: main lengths 100 and 50, then a first footnote
            // part of 10, give 100, 150 and 160.
            running += books[b].parts[static_cast<std::size_t>(part)].size();
            // The record is pushed before the empty check, so an empty part still gets a record,
            // starting where the next codes start.
            records.push_back({out.codedText.size(), running});
            if (codes.empty()) continue;
            std::uint32_t sum = 0;
            // The sum wraps modulo 2^32 and is stored most significant byte first: codes 01 02
            // give the trailer 00 00 00 03.
            for (const char c : codes) sum += static_cast<unsigned char>(c);
            out.codedText += codes;
            for (int shift = 24; shift >= 0; shift -= 8) out.codedText.push_back(static_cast<char>((sum >> shift) & 0xFF));
        }
    }
    out.offsets = vlm::bookOffsetBytes(records);
    return out;
}

namespace {

void appendBlock(std::ofstream& out, const std::string& codes) {
    if (codes.empty()) return;
    std::uint32_t sum = 0;
    for (const char c : codes) sum += static_cast<unsigned char>(c);
    char trailer[4];
    for (int i = 0; i < 4; ++i) trailer[i] = static_cast<char>((sum >> (24 - 8 * i)) & 0xFF);
    out.write(codes.data(), static_cast<std::streamsize>(codes.size()));
    out.write(trailer, 4);
}

}  // namespace

StreamedCollection writeCodedTextFiles(const BookSource& books, const TextCoder& coder, const std::string& codedTextPath,
                                       const std::string& offsetsPath) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(codedTextPath).parent_path());
    // Blocks in file order: main texts here, footnotes and commentaries in temporaries.
    const std::array<std::string, 3> paths{codedTextPath, codedTextPath + ".block1.tmp", codedTextPath + ".block2.tmp"};
    std::array<std::ofstream, 3> blocks;
    for (std::size_t k = 0; k < 3; ++k) {
        blocks[k].open(paths[k], std::ios::binary | std::ios::trunc);
        if (!blocks[k]) throw std::runtime_error("cannot write " + paths[k]);
    }
    StreamedCollection out;
    out.coded.header = coder.header();
    out.coded.dictionary = coder.dictionary();
    out.coded.wordCount = coder.wordCount();
    std::array<std::vector<std::uint64_t>, 3> blockOffsets;
    std::array<std::uint64_t, 3> blockSizes{};
    for (std::size_t b = 0; b < books.size(); ++b)
        books.withBook(b, [&](const CorpusBook& book) {
            CodedBook coded = coder.code(book);
            std::array<std::uint64_t, 3> lengths{};
            for (const int part : {kMainText, kFootnotes, kCommentary}) {
                const auto k = static_cast<std::size_t>(vlm::blockOfPart(part));
                std::string& codes = coded.codes[static_cast<std::size_t>(part)];
                // The offset is taken before appending and counts from this block's own start;
                // block starts are added when the records are built.
                blockOffsets[k].push_back(blockSizes[k]);
                appendBlock(blocks[k], codes);
                if (!codes.empty()) blockSizes[k] += codes.size() + 4;
                lengths[static_cast<std::size_t>(part)] = book.parts[static_cast<std::size_t>(part)].size();
                // Freeing the codes here keeps only one book's codes in memory; the unit offsets
                // and sizes stay in coded.
                std::string().swap(codes);
            }
            // The book is copied because the reference is good only during the call; its part
            // texts are then freed.
            CorpusBook kept = book;
            for (auto& text : kept.parts) std::string().swap(text);
            out.books.push_back(std::move(kept));
            out.coded.books.push_back(std::move(coded));
            out.partLengths.push_back(lengths);
        });
    for (std::size_t k = 1; k < 3; ++k) {
        blocks[k].close();
        if (!blocks[k]) throw std::runtime_error("cannot write " + paths[k]);
        std::ifstream in(paths[k], std::ios::binary);
        // An empty block is not copied, because inserting a stream buffer that yields nothing sets
        // failbit, which would be reported as a write failure.
        if (blockSizes[k] && !(blocks[0] << in.rdbuf())) throw std::runtime_error("cannot write " + paths[0]);
        fs::remove(paths[k]);
    }
    blocks[0].close();
    if (!blocks[0]) throw std::runtime_error("cannot write " + paths[0]);

    std::vector<_AllBookInf> records;
    std::uint64_t running = 0, blockStart = 0;
    for (const int part : {kMainText, kFootnotes, kCommentary}) {
        const auto k = static_cast<std::size_t>(vlm::blockOfPart(part));
        for (std::size_t b = 0; b < books.size(); ++b) {
            // Records are rebuilt from the kept lengths and in-block offsets, in the same order
            // and with the same running total as in codedTextFiles.
            running += out.partLengths[b][static_cast<std::size_t>(part)];
            records.push_back({blockStart + blockOffsets[k][b], running});
        }
        blockStart += blockSizes[k];
    }
    writeFile(offsetsPath, vlm::bookOffsetBytes(records));
    return out;
}

}  // namespace vlm::builder
