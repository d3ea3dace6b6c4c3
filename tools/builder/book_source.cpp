#include "tools/builder/book_source.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace vlm::builder {
namespace {

// A small deterministic generator (xorshift) so that synthetic libraries are
// the same on every run.
struct Random {
    std::uint64_t state;
    std::uint64_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

// Arabic letters of the code page, from which the generated words are made.
constexpr unsigned char kLetters[] = {0xC7, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5,
                                      0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xED};

// Per thousand tokens of a synthetic book, how many are the one very frequent
// word "في" (VLM_SYNTHETIC_FREQUENT_PERMILLE, 0 when unset): real Arabic's
// commonest words are several per cent of its tokens, the generated
// vocabulary's commonest about one per thousand.
int syntheticFrequentPermille() {
    const char* value = std::getenv("VLM_SYNTHETIC_FREQUENT_PERMILLE");
    return value ? std::clamp(std::atoi(value), 0, 1000) : 0;
}

}  // namespace

SyntheticBooks::SyntheticBooks(std::size_t count, std::size_t bytesPerBook)
    : m_count(count), m_bytesPerBook(bytesPerBook), m_vocabulary(12000) {
    Random rnd{0x5EED5EED12345678ull};
    for (auto& w : m_vocabulary) {
        const std::size_t n = 2 + rnd.Next() % 7;
        for (std::size_t i = 0; i < n; ++i) w.push_back(static_cast<char>(kLetters[rnd.Next() % sizeof kLetters]));
    }
}

void SyntheticBooks::withBook(std::size_t i, const std::function<void(const CorpusBook&)>& f) const { f(book(i)); }

CorpusBook SyntheticBooks::book(std::size_t b) const {
    Random rnd{0x5EED5EED12345678ull ^ ((b + 1) * 0x9E3779B97F4A7C15ull)};
    // Word frequencies fall off roughly as in real text: small indexes are common.
    static const std::string frequent = "\xDD\xED";  // في
    const int frequentPermille = syntheticFrequentPermille();
    // Without a frequent word the draws are those of every earlier library.
    const auto word = [&]() -> const std::string& {
        if (frequentPermille > 0 && static_cast<int>(rnd.Next() % 1000) < frequentPermille) return frequent;
        const std::uint64_t a = rnd.Next() % m_vocabulary.size(), c = rnd.Next() % m_vocabulary.size();
        return m_vocabulary[static_cast<std::size_t>(a * (c + 1) / m_vocabulary.size())];
    };
    CorpusBook book;
    book.fields[0] = std::to_string(b + 1);
    book.fields[1] = word() + " " + word() + " " + std::to_string(b + 1);
    book.fields[2] = word() + " " + word();
    book.fields[3] = "0";
    book.fields[5] = std::to_string(1 + b % 4);  // the sample library's four groups
    book.fields[6] = "0";
    const std::array<std::size_t, 3> sizes{m_bytesPerBook * 7 / 10, m_bytesPerBook / 10, m_bytesPerBook / 5};
    for (int part = 0; part < 3; ++part) {
        std::string& text = book.parts[static_cast<std::size_t>(part)];
        text.reserve(sizes[static_cast<std::size_t>(part)] + 64);
        std::uint16_t page = 0;
        while (text.size() < sizes[static_cast<std::size_t>(part)]) {
            if (part == kMainText) book.pages.push_back({std::to_string(page + 1), static_cast<std::uint32_t>(text.size())});
            else (part == kFootnotes ? book.footnotes : book.commentaries).push_back({page, static_cast<std::uint32_t>(text.size())});
            for (int line = 0; line < 20; ++line) {
                for (int w = 0; w < 12; ++w) {
                    text += word();
                    text += ' ';
                }
                text.back() = '\n';
            }
            ++page;
        }
    }
    book.contents.push_back({book.fields[1], 0, 0});
    return book;
}

}  // namespace vlm::builder
