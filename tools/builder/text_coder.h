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
#include "tools/builder/word_numbers.h"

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
    std::uint64_t codedSize = 0;                             // bytes of the codes of all parts
};

struct CodedCollection {
    DictionaryHeader header;
    std::string dictionary;  // entry 14 as stored (scrambled when asked)
    std::vector<CodedBook> books;
    std::size_t wordCount = 0;
};

std::vector<std::string_view> tokenize(std::string_view text, int wordLength);

class BookSource;

// The dictionary of a collection, numbered from one counting pass over its
// books; codes the books one at a time after that.
class TextCoder {
public:
    // Throws std::runtime_error when the words do not fit the three-byte range.
    TextCoder(const BookSource& books, const DictionaryLayout& layout, bool scrambled);
    const DictionaryHeader& header() const { return m_header; }
    // Entry 14 as stored (scrambled when asked).
    const std::string& dictionary() const { return m_dictionary; }
    std::size_t wordCount() const { return m_words.size(); }
    CodedBook code(const CorpusBook& book) const;

private:
    DictionaryHeader m_header;
    std::string m_dictionary;
    WordNumbers m_words;                    // numbered as first met
    std::vector<std::uint32_t> m_codeOfWord;  // by that number: the word's place in the dictionary
    std::int64_t m_base2 = 0, m_base3 = 0;
    std::size_t m_inMemory = 0;
};

// Throws std::runtime_error when the words do not fit the three-byte range.
CodedCollection codeCollection(const std::vector<CorpusBook>& books, const DictionaryLayout& layout, bool scrambled);

}  // namespace vlm::builder
