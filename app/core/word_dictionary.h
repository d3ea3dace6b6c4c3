#pragma once
// One collection's word dictionary (data-file entry 14 and the personal
// collection's entry 14) and the expansion of coded text against it.
//
// A code of one byte up to L1 names word c; a two-byte value v (first byte
// above L1) up to L3 names word v + base2; a longer value is three bytes and
// names word v + base3. The words of one- and two-byte codes are held in
// memory; the others are read from the file when a code first names them, a
// chunk at a time, and kept, so that rare words cost one read per chunk rather
// than one per code.
#include "app/core/dictionary_header.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFileA;

namespace vlm {

struct CodeRanges {
    std::int32_t lastOneByte = 0;     // L1
    std::int32_t firstTwoByte = 0;    // L2
    std::int32_t lastTwoByte = 0;     // L3
    std::int32_t firstThreeByte = 0;  // L4
    std::int64_t base2 = 0;           // L1 - L2 + 1
    std::int64_t base3 = 0;           // L3 - L4 + base2 + 1
    std::int64_t entriesInMemory = 0; // L1 + L3 - L2 + 2

    // False when the limits cannot describe codes of one, two and three bytes.
    static bool FromLimits(const std::array<std::int32_t, 6>& limits, CodeRanges& out);
};

enum class ExpandStatus {
    Ok,
    TruncatedBlock,        // the codes ended before the text reached its length
    CodeOutsideDictionary  // a code names no word of the dictionary
};

class WordDictionary {
public:
    // Loads the in-memory words from the start of the open dictionary file;
    // false when the header's word length or limits are impossible or the file
    // is shorter than the words held in memory or longer than its codes can
    // name. The file stays the caller's.
    bool Load(const DictionaryHeader& header, CFileA& file, bool scrambled);
    // The same from bytes held in memory (the whole dictionary file).
    bool LoadFromBytes(const DictionaryHeader& header, std::string bytes, bool scrambled);
    void Clear();

    // Expands codes into output until length characters are written. output
    // must hold length + WordLength() bytes; the text ends with the 0 byte of
    // its last word when that word is shorter than W. *codesUsed, when given,
    // gets the number of code bytes read; *written the bytes of the words
    // expanded (at least length unless the codes failed, less than length + W).
    ExpandStatus Expand(char* output, std::size_t length, const std::uint8_t* codes, std::size_t codeCount,
                        std::size_t* codesUsed = nullptr, std::size_t* written = nullptr);

    // One code at codes[in]: its word (W bytes) and the bytes before its first
    // 0; in moves past the code. The word stays valid until the next call.
    inline ExpandStatus NextWord(const std::uint8_t* codes, std::size_t codeCount, std::size_t& in,
                                 const char*& word, std::size_t& bytes);

    // Reads up to about budget bytes more of the chunks that hold the first
    // span bytes of the words kept in the file, before any code names them
    // (the first book's first page then finds them held). Answers the bytes
    // read: 0 when those chunks are all held or a read failed (a code naming
    // such a word reads it again and reports the damage).
    std::size_t ReadAhead(std::size_t budget, std::uint64_t span);

    bool IsLoaded() const { return m_nWordLength > 0; }
    int WordLength() const { return m_nWordLength; }
    const CodeRanges& Ranges() const { return m_ranges; }
    std::int64_t EntryCount() const { return m_nEntryCount; }
    // The plain in-memory words (W bytes each): `g_abDictInMemory`.
    const std::vector<char>& InMemory() const { return m_abInMemory; }

private:
    struct Codes;
    Codes CodeValues() const;
    inline ExpandStatus Next(const Codes& c, const std::uint8_t* codes, std::size_t codeCount, std::size_t& in,
                             const char*& word, std::size_t& bytes);
    bool LoadCommon(const DictionaryHeader& header, std::uint64_t fileLength);
    void MeasureWords();
    const char* FileWord(std::int64_t w);
    bool LoadChunk(std::size_t chunk);

    int m_nWordLength = 0;
    CodeRanges m_ranges;
    std::int64_t m_nEntryCount = 0;  // words in the whole file
    bool m_bScrambled = false;
    std::vector<char> m_abInMemory;
    std::vector<std::uint16_t> m_anWordBytes;  // bytes before the first 0, per in-memory word
    CFileA* m_pFile = nullptr;
    std::uint64_t m_nFileLength = 0;
    std::size_t m_nChunkBytes = 0;                  // a whole number of words
    std::vector<std::unique_ptr<char[]>> m_chunks;  // the file's words, plain, as far as they were read
};

// The dictionary's values that the code loop reads, copied out so that they
// stay in registers while words are copied into a char buffer.
struct WordDictionary::Codes {
    const char* memory;
    const std::uint16_t* wordBytes;
    std::int64_t lastOneByte, firstTwoByte, lastTwoByte, firstThreeByte, base2, base3, entryCount;
    std::size_t w;
};

inline ExpandStatus WordDictionary::Next(const Codes& c, const std::uint8_t* codes, std::size_t codeCount,
                                         std::size_t& in, const char*& word, std::size_t& bytes) {
    if (in >= codeCount || c.w == 0) return ExpandStatus::TruncatedBlock;
    std::int64_t v = codes[in];
    if (v <= c.lastOneByte) {
        word = c.memory + static_cast<std::size_t>(v) * c.w;
        bytes = c.wordBytes[static_cast<std::size_t>(v)];
        ++in;
        return ExpandStatus::Ok;
    }
    if (in + 1 >= codeCount) return ExpandStatus::TruncatedBlock;
    v = v * 256 + codes[in + 1];
    if (v <= c.lastTwoByte) {
        if (v < c.firstTwoByte) return ExpandStatus::CodeOutsideDictionary;
        const std::size_t index = static_cast<std::size_t>(v + c.base2);
        word = c.memory + index * c.w;
        bytes = c.wordBytes[index];
        in += 2;
        return ExpandStatus::Ok;
    }
    if (in + 2 >= codeCount) return ExpandStatus::TruncatedBlock;
    v = v * 256 + codes[in + 2];
    const std::int64_t index = v + c.base3;
    if (v < c.firstThreeByte || index >= c.entryCount || !(word = FileWord(index)))
        return ExpandStatus::CodeOutsideDictionary;
    std::size_t n = 0;
    while (n < c.w && word[n] != 0) ++n;
    bytes = n;
    in += 3;
    return ExpandStatus::Ok;
}

inline ExpandStatus WordDictionary::NextWord(const std::uint8_t* codes, std::size_t codeCount, std::size_t& in,
                                             const char*& word, std::size_t& bytes) {
    return Next(CodeValues(), codes, codeCount, in, word, bytes);
}

}  // namespace vlm
