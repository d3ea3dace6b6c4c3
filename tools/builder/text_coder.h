#pragma once
// Codes the texts of one collection against a word dictionary built from them.
//
// Tokens: a maximal run of bytes other than blank, line feed and carriage
// return, together with the one blank that follows it; every other blank,
// line feed or carriage return is a token of its own. A token longer than the
// word length is cut into pieces of that length. Each page or entry is coded
// on its own, so its codes start at a token.
//
// Words are numbered by falling frequency (ties in byte order): the most
// frequent get one-byte codes, the next two-byte codes, the rest three-byte codes.
#include "app/core/dictionary_header.h"
#include "tools/builder/book_corpus.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::builder {

struct DictionaryLayout {
    int wordLength = 32;
    std::int32_t lastOneByte = 127;   // L1
    std::int32_t twoByteWords = 2000; // L3 - L2 + 1
};

struct CodedBook {
    std::array<std::string, 3> codes;                        // by part, without trailer
    std::array<std::vector<std::uint32_t>, 3> unitCodeOffsets;  // by part, one per page or entry
};

struct CodedCollection {
    DictionaryHeader header;
    std::string dictionary;  // entry 14 as stored (scrambled when asked)
    std::vector<CodedBook> books;
    std::size_t wordCount = 0;
};

std::vector<std::string_view> tokenize(std::string_view text, int wordLength);

// Throws std::runtime_error when the words do not fit the three-byte range.
CodedCollection codeCollection(const std::vector<CorpusBook>& books, const DictionaryLayout& layout, bool scrambled);

}  // namespace vlm::builder
