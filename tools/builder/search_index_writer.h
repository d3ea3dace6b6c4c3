#pragma once
// Writes the word files a search reads (word list, word index, postings
// counts and postings files, forms table, substitution table, ignored-
// character map) from the decoded texts of a collection. The tokenising and
// keying rules are written down in docs/search-index.md.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::builder {

// A book's three text parts, decoded, in the program's 8-bit code.
struct SearchCorpusBook {
    std::string main;
    std::string footnotes;
    std::string commentary;
};

struct CorpusCollection {
    std::vector<SearchCorpusBook> books;
    // Unit texts in own-space order: every book's main text, then every
    // book's footnotes, then every book's commentary.
    std::vector<std::string_view> unitTexts() const;
    // Cumulative ends of the three blocks.
    std::array<std::uint64_t, 3> blockEnds() const;
};

class BookSource;

// The unit texts of a collection in own-space order, handed out in turn:
// forEachUnit(f) calls f(block, text) for every book's main text (block 0),
// then every book's footnotes (1), then every book's commentary (2).
struct SearchTextSource {
    std::size_t books = 0;
    std::function<void(const std::function<void(int block, std::string_view text)>&)> forEachUnit;
};
SearchTextSource searchText(const CorpusCollection& collection);
// Each book is asked for once per block.
SearchTextSource searchText(const BookSource& books);

struct SubstitutionPair {
    std::string from;  // without blanks
    std::string to;    // without blanks, diacritics or letter variants
};

struct SearchToken {
    std::uint64_t position = 0;  // own-space position of the first byte
    std::string form;            // the token's bytes as the word files spell them, without a blank
};

// Words are maximal runs of bytes other than blank and line feed, cut at unit ends.
std::vector<SearchToken> tokenize(const CorpusCollection& collection);

// The index key of a form (with its trailing blank) and its class word (empty
// or with its trailing blank).
std::string formKey(std::string_view form, const std::vector<SubstitutionPair>& substitutions);
std::string formClass(std::string_view form, const std::vector<SubstitutionPair>& substitutions);

struct SearchIndexOptions {
    std::uint16_t wordWidth = 0;      // 0: the narrowest width that holds every word
    std::uint16_t postingsFiles = 1;  // F
    std::vector<SubstitutionPair> substitutions;
};

struct SearchIndexPaths {
    std::string wordList, wordIndex, postingsCounts, forms, ignoredMap;
    std::string substitutes;  // library only; empty: not written
    std::vector<std::string> postings;  // F paths
};

// What the collection's dictionary header and unit table carry for the search.
struct SearchIndexValues {
    std::uint16_t wordWidth = 0;
    std::vector<std::uint64_t> postingsBases;
    std::array<std::uint64_t, 3> blockEnds{};
};

// The narrowest word width that holds every form, key and substitution word of the collections.
std::uint16_t minimumWordWidth(const std::vector<const CorpusCollection*>& collections,
                               const std::vector<SubstitutionPair>& substitutions);
std::uint16_t minimumWordWidth(const SearchTextSource& text, const std::vector<SubstitutionPair>& substitutions);

// Throws std::runtime_error with the reason when the texts or options cannot be written.
SearchIndexValues writeSearchIndex(const CorpusCollection& collection, const SearchIndexOptions& options,
                                   const SearchIndexPaths& paths);
// Reads the texts twice, holding one unit at a time: memory follows the
// number of distinct words, not the size of the texts.
SearchIndexValues writeSearchIndex(const SearchTextSource& text, const SearchIndexOptions& options,
                                   const SearchIndexPaths& paths);

// The library's files at their entries of the sample layout and, with a
// personal collection, the personal ones under pathattach ("add_" names).
// A width of 0 is the narrowest that holds the collection's words; the
// personal width falls back to the library's.
struct LibrarySearchValues {
    SearchIndexValues library;
    SearchIndexValues personal;
    bool hasPersonal = false;
};
LibrarySearchValues writeLibrarySearchFiles(const std::string& folder, const CorpusCollection& library,
                                            const CorpusCollection* personal,
                                            const std::vector<SubstitutionPair>& substitutions,
                                            std::uint16_t wordWidth = 0, std::uint16_t personalWordWidth = 0);
LibrarySearchValues writeLibrarySearchFiles(const std::string& folder, const SearchTextSource& library,
                                            const SearchTextSource* personal,
                                            const std::vector<SubstitutionPair>& substitutions,
                                            std::uint16_t wordWidth = 0, std::uint16_t personalWordWidth = 0);

// Paths of the sample layout.
SearchIndexPaths librarySearchPaths(const std::string& folder);
SearchIndexPaths personalSearchPaths(const std::string& folder, std::uint16_t postingsFiles);

}  // namespace vlm::builder
