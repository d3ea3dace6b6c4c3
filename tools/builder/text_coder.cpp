/*
 * Builds one word dictionary over a collection of books and codes each book's text as one-, two-
 * or three-byte word numbers. The TextCoder constructor tokenizes every unit of every part with
 * forEachUnit and forEachToken and counts each distinct token. It then ranks tokens by descending
 * count, and a word's rank becomes its code. code must tokenize a book exactly as the constructor
 * did, and it throws on a token outside the dictionary. codeCollection runs both steps over one
 * book vector.
 */
#include "tools/builder/text_coder.h"

#include "app/core/dictionary_scrambling.h"
#include "tools/builder/book_source.h"

#include <algorithm>
#include <stdexcept>

namespace vlm::builder {
namespace {

bool isSeparator(char c) { return c == ' ' || c == '\n' || c == '\r'; }

// A word together with one following space makes one token; any other space, CR or LF is a token
// by itself. Example with wordLength 4: "hello world\n" yields "hell", "o ", "worl", "d", "\n".
template <typename F>
void forEachToken(std::string_view text, int wordLength, F&& f) {
    const std::size_t w = static_cast<std::size_t>(wordLength);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        if (isSeparator(text[i])) {
            end = i + 1;
        } else {
            while (end < text.size() && !isSeparator(text[end])) ++end;
            // Only one trailing space is absorbed; a second space becomes a token of its own.
            if (end < text.size() && text[end] == ' ') ++end;
        }
        // Tokens longer than wordLength are cut into wordLength-byte pieces, so every token fits
        // one dictionary slot.
        for (std::size_t at = i; at < end; at += w) f(text.substr(at, std::min(w, end - at)));
        i = end;
    }
}

// Calls f(unit text) for each page or entry of a part, in order.
template <typename F>
void forEachUnit(const CorpusBook& book, int part, F&& f) {
    const std::string& text = book.parts[static_cast<std::size_t>(part)];
    const auto starts = book.UnitStarts(part);
    // A part without units must be empty; text there would belong to no unit and would throw.
    if (starts.empty()) {
        if (!text.empty()) throw std::runtime_error("book \"" + book.fields[1] + "\" has text without pages or entries");
        return;
    }
    if (starts.front() != 0 && !text.empty()) throw std::runtime_error("book \"" + book.fields[1] + "\" has text before its first unit");
    for (std::size_t u = 0; u < starts.size(); ++u) {
        const std::size_t begin = starts[u];
        const std::size_t end = u + 1 < starts.size() ? starts[u + 1] : text.size();
        // Units are cut between consecutive starts, so tokens never cross a unit boundary.
        if (begin > end || end > text.size()) throw std::runtime_error("book \"" + book.fields[1] + "\" has units out of order");
        f(std::string_view(text).substr(begin, end - begin));
    }
}

}  // namespace

std::vector<std::string_view> tokenize(std::string_view text, int wordLength) {
    std::vector<std::string_view> tokens;
    forEachToken(text, wordLength, [&](std::string_view t) { tokens.push_back(t); });
    return tokens;
}

TextCoder::TextCoder(const BookSource& books, const DictionaryLayout& layout, bool scrambled) {
    const int w = layout.wordLength;
    std::vector<std::uint64_t> counts;  // by the word's number in m_words
    for (std::size_t b = 0; b < books.size(); ++b)
        books.withBook(b, [&](const CorpusBook& book) {
            for (int part = 0; part < 3; ++part)
                forEachUnit(book, part, [&](std::string_view unit) {
                    forEachToken(unit, w, [&](std::string_view t) {
                        // insert reports the word's number and whether it is new, so counts stays
                        // indexed by word number.
                        const auto [number, added] = m_words.insert(t);
                        if (added) counts.push_back(1);
                        else ++counts[number];
                    });
                });
        });

    std::vector<std::uint32_t> words(m_words.size());
    for (std::uint32_t n = 0; n < words.size(); ++n) words[n] = n;
    // The most frequent words get the lowest ranks and thus the shortest codes; ties are broken by
    // comparing bytes, so the order is deterministic.
    std::sort(words.begin(), words.end(), [&](std::uint32_t a, std::uint32_t b) {
        return counts[a] != counts[b] ? counts[a] > counts[b] : m_words.word(a) < m_words.word(b);
    });

    DictionaryHeader& h = m_header;
    h.wordLength = static_cast<std::uint16_t>(w);
    // Example: lastOneByte 199 and 1000 two-byte words give l2 = 51200, l3 = 52199 and l4 =
    // 13363200.
    const std::int32_t l1 = layout.lastOneByte, l2 = (l1 + 1) * 256, l3 = l2 + layout.twoByteWords - 1,
                       l4 = (l3 + 1) * 256;
    if (l1 < 0 || l1 > 255 || layout.twoByteWords < 0 || l3 > 0xFFFF)
        throw std::runtime_error("dictionary layout outside the code ranges");
    h.codeLimits = {0, l1, l2, l3, l4, 0xFFFFFF};
    // With m_base2, rank l1 + 1 codes as l2; the first two-byte value is therefore l2, whose first
    // byte is l1 + 1, above every one-byte code.
    m_base2 = l1 - l2 + 1;
    // With m_base3, rank m_inMemory codes as l4 = (l3 + 1) x 256, so the first two bytes of a
    // three-byte code read as a value above l3.
    m_base3 = std::int64_t{l3} - l4 + m_base2 + 1;
    // m_inMemory is the number of one-byte codes plus the number of two-byte codes; in the example
    // it is 200 + 1000 = 1200.
    m_inMemory = static_cast<std::size_t>(l1 + l3 - l2 + 2);
    // Three-byte values run from l4 to 0xFFFFFF, which caps the number of words beyond m_inMemory.
    if (words.size() > m_inMemory + static_cast<std::size_t>(0xFFFFFF - l4 + 1))
        throw std::runtime_error("too many words for three-byte codes");

    m_codeOfWord.resize(words.size());
    const std::size_t entries = std::max(words.size(), m_inMemory);
    // Slot i holds the word of rank i, NUL-padded to the word length. There are at least
    // m_inMemory slots, and slots past the last word stay zero.
    m_dictionary.assign(entries * static_cast<std::size_t>(w), '\0');
    for (std::size_t i = 0; i < words.size(); ++i) {
        m_codeOfWord[words[i]] = static_cast<std::uint32_t>(i);
        const std::string_view word = m_words.word(words[i]);
        m_dictionary.replace(i * static_cast<std::size_t>(w), word.size(), word);
    }
    if (scrambled) dictionaryScramble(m_dictionary.data(), m_dictionary.size(), 0);
}

CodedBook TextCoder::code(const CorpusBook& book) const {
    const std::int64_t l1 = m_header.codeLimits[1];
    const auto appendCode = [&](std::string& codes, std::int64_t word) {
        // In the example, rank 150 gives byte 150, rank 200 gives bytes 200 and 0, and rank 1200
        // gives bytes 203, 232 and 0.
        if (word <= l1) {
            codes.push_back(static_cast<char>(word));
        } else if (word < static_cast<std::int64_t>(m_inMemory)) {
            const std::int64_t v = word - m_base2;
            codes.push_back(static_cast<char>(v >> 8));
            codes.push_back(static_cast<char>(v & 0xFF));
        } else {
            const std::int64_t v = word - m_base3;
            codes.push_back(static_cast<char>(v >> 16));
            codes.push_back(static_cast<char>((v >> 8) & 0xFF));
            codes.push_back(static_cast<char>(v & 0xFF));
        }
    };
    CodedBook out;
    for (int part = 0; part < 3; ++part) {
        std::string& codes = out.codes[static_cast<std::size_t>(part)];
        auto& offsets = out.unitCodeOffsets[static_cast<std::size_t>(part)];
        forEachUnit(book, part, [&](std::string_view unit) {
            // Each unit's offset is where its first code byte falls in the part's code string.
            offsets.push_back(static_cast<std::uint32_t>(codes.size()));
            forEachToken(unit, m_header.wordLength, [&](std::string_view t) {
                const std::uint32_t n = m_words.find(t);
                if (n == WordNumbers::kAbsent) throw std::runtime_error("book \"" + book.fields[1] + "\" has a word its dictionary lacks");
                appendCode(codes, m_codeOfWord[n]);
            });
        });
        // codedSize totals the code bytes of all three parts.
        out.codedSize += codes.size();
    }
    return out;
}

CodedCollection codeCollection(const std::vector<CorpusBook>& books, const DictionaryLayout& layout, bool scrambled) {
    // The dictionary is built over all the books before any book is coded, so every token of every
    // book is found.
    const TextCoder coder(HeldBooks(books), layout, scrambled);
    CodedCollection out;
    out.header = coder.header();
    out.dictionary = coder.dictionary();
    out.wordCount = coder.wordCount();
    for (const auto& book : books) out.books.push_back(coder.code(book));
    return out;
}

}  // namespace vlm::builder
