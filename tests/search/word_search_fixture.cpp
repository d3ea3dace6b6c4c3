/*
 * Builds the test objects for word search. cp turns UTF-8 into code page 1256 bytes and throws
 * when a character has no code. JoinedUnits computes where each unit starts in the combined
 * position space. WordFixture::build writes the library index and, optionally, the personal index
 * with the builder, opens them, and makes a WordSearch that watches the fixture's state flag. The
 * corpus and substitutions must be filled, usually by fillSmallCorpus, before build, and build
 * must come before any search.
 */
#include "tests/search/word_search_fixture.h"

#include "platform/le_bytes.h"
#include "tools/builder/code_page.h"

#include <filesystem>
#include <stdexcept>

namespace vlm::test {

std::string cp(const std::string& utf8) {
    // The code table is built once, on the first call, and shared by later calls.
    static const auto table = builder::codePage1256();
    const auto coded = builder::encodeUtf8(table, utf8);
    if (!coded) throw std::runtime_error("no code for " + utf8);
    return *coded;
}

JoinedUnits::JoinedUnits(const builder::CorpusCollection& library, const builder::CorpusCollection* personal) {
    const builder::CorpusCollection* sides[2] = {&library, personal};
    // Two collections by three blocks are always sized, so a null personal side just leaves
    // start[1][block] empty.
    start.assign(2, std::vector<std::vector<std::uint64_t>>(3));
    std::uint64_t at = 0;
    // The block is the outer loop, so every main text of both collections comes before any
    // footnotes. In the small corpus, library mains take 15 and 8 bytes and the personal main
    // takes 6, so library footnotes start at 29, or at 23 without the personal side.
    for (int block = 0; block < 3; ++block)
        for (int s = 0; s < 2; ++s) {
            if (!sides[s]) continue;
            for (const auto& book : sides[s]->books) {
                start[s][block].push_back(at);
                at += (block == 0 ? book.main : block == 1 ? book.footnotes : book.commentary).size();
            }
        }
}

void WordFixture::build(bool withPersonal, std::uint16_t libraryWidth, std::uint16_t personalWidth) {
    builder::SearchIndexOptions lib{libraryWidth, 2, substitutions};
    auto libPaths = builder::librarySearchPaths(folder.path());
    values.library = builder::writeSearchIndex(library, lib, libPaths);
    if (!libraryFiles.open(enginePaths(libPaths), headerValues(values.library)))
        throw std::runtime_error("library word files did not open");
    if (!substitutes.open(libPaths.substitutes, libraryWidth)) throw std::runtime_error("no substitution table");
    search::CombinedLayout layout;
    layout.library = values.library.blockEnds;
    values.hasPersonal = withPersonal;
    if (withPersonal) {
        builder::SearchIndexOptions own{personalWidth, 1, substitutions};
        auto ownPaths = builder::personalSearchPaths(folder.path(), 1);
        values.personal = builder::writeSearchIndex(personal, own, ownPaths);
        if (!personalFiles.open(enginePaths(ownPaths), headerValues(values.personal)))
            throw std::runtime_error("personal word files did not open");
        layout.personal = values.personal.blockEnds;
    }
    // The cache folder is made here because the tests write result files into it.
    std::filesystem::create_directories(cacheFolder());
    // WordSearch gets the personal files only when they were built, and it reads the fixture's
    // state, so setting f.state to stop halts it.
    search = std::make_unique<search::WordSearch>(libraryFiles, withPersonal ? &personalFiles : nullptr, substitutes,
                                                  layout, state);
}

std::vector<search::NewSimulateULL> WordFixture::readResult(const std::string& path) {
    const std::string bytes = readFile(path);
    std::vector<search::NewSimulateULL> out;
    // Each record is 16 bytes, holding two little-endian 64-bit values; a trailing partial record
    // is ignored.
    for (std::size_t at = 0; at + 16 <= bytes.size(); at += 16) out.push_back({LeReader(bytes, at).u64(), LeReader(bytes, at + 8).u64()});
    return out;
}

void fillSmallCorpus(WordFixture& f) {
    // Each book is main text, footnotes and commentary, in that order, as JoinedUnits reads them.
    f.library.books = {
        {cp("علم بن ابن\nاحمد"), cp("بن علم"), cp("بِن")},
        {cp("عَلم إبن"), "", cp("أحمد علم")},
    };
    f.personal.books = {{cp("بن علم"), cp("علم"), cp("ابن")}};
    f.substitutions = {{cp("بن"), cp("ابن")}};
}

}  // namespace vlm::test
