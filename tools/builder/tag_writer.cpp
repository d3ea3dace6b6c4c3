/*
 * Builds the sample tag list and the places where those tags occur in a collection, then writes
 * both out as tag-file bytes. The first overload of sampleTagOccurrences derives each book's part
 * lengths, and partStarts turns those lengths into each part's global start. Each book's contents
 * entries then yield heading occurrences, and its main text yields bracketed verse numbers; all
 * occurrences are sorted by tag, first and last. tagFileBytes writes occurrences in the order it
 * is given, so callers pass them already sorted this way.
 */
#include "tools/builder/tag_writer.h"

#include "platform/le_bytes.h"
#include "tools/builder/book_source.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <tuple>

namespace vlm::builder {
namespace {

// These are indexes into the list sampleTags returns: "heading" is its first entry and
// "verse-number" its second.
constexpr std::uint16_t kHeading = 0, kVerseNumber = 1;

// Where each part of each book starts in the collection's position space:
// main texts, then footnotes, then commentaries, books in order inside each.
std::vector<std::array<std::uint64_t, 3>> partStarts(const std::vector<std::array<std::uint64_t, 3>>& lengths) {
    std::vector<std::array<std::uint64_t, 3>> starts(lengths.size());
    std::uint64_t at = 0;
    // Example: two books with main lengths 10 and 20, footnotes 3 and 4, and commentaries 5 and 6
    // get main starts 0 and 10, footnote starts 30 and 33, and commentary starts 37 and 42.
    for (const int part : {kMainText, kFootnotes, kCommentary})
        for (std::size_t b = 0; b < lengths.size(); ++b) {
            starts[b][static_cast<std::size_t>(part)] = at;
            at += lengths[b][static_cast<std::size_t>(part)];
        }
    return starts;
}

}  // namespace

// An occurrence's tag is its index in this list, so the first two entries must keep the order
// kHeading and kVerseNumber name. All four language tags are written with active 0.
std::vector<SampleTag> sampleTags() {
    // A text language's tag is "لغة النص" and the language's name (program
    // code): the personal-book import offers these names for a book's text.
    const std::string textLanguage = "\xE1\xDB\xC9\x20\xC7\xE1\xE4\xD5";
    return {{"heading", 1},
            {"verse-number", 1},
            {"language", 0},
            {textLanguage + "\xDA\xD1\xC8\xED", 0},          // عربي
            {textLanguage + "\xDD\xC7\xD1\xD3\xED", 0},      // فارسي
            {textLanguage + "English", 0}};
}

std::vector<SampleTagOccurrence> sampleTagOccurrences(const std::vector<CorpusBook>& books) {
    std::vector<std::array<std::uint64_t, 3>> lengths;
    // Lengths are stored by part number, parts[0] to parts[2], which is how partStarts indexes
    // them.
    for (const auto& book : books) lengths.push_back({book.parts[0].size(), book.parts[1].size(), book.parts[2].size()});
    return sampleTagOccurrences(HeldBooks(books), lengths);
}

std::vector<SampleTagOccurrence> sampleTagOccurrences(const BookSource& books,
                                                      const std::vector<std::array<std::uint64_t, 3>>& partLengths) {
    const auto starts = partStarts(partLengths);
    // The book count is the multiplier in each occurrence's unit, book + part x count.
    const auto count = static_cast<std::uint32_t>(books.size());
    std::vector<SampleTagOccurrence> out;
    for (std::size_t b = 0; b < books.size(); ++b) books.withBook(b, [&](const CorpusBook& book) {
        for (const auto& c : book.contents) {
            // Pages from 0xC000 up are footnotes, from 0x8000 commentary, and from 0x4000 skipped;
            // lower pages are the main text.
            const int part = c.page >= 0xC000 ? kFootnotes : c.page >= 0x8000 ? kCommentary : c.page >= 0x4000 ? -1 : kMainText;
            if (part < 0) continue;
            const std::string& text = book.parts[static_cast<std::size_t>(part)];
            // An entry at or past its part's end yields no occurrence.
            if (c.position >= text.size()) continue;
            const auto end = text.find('\n', c.position);
            // The range ends before the next line end, or at the part's last byte. Example: in
            // "ab\ncd" an entry at 0 covers 0..1. An entry standing on the '\n' itself covers just
            // that byte.
            const std::uint64_t last = (end == std::string::npos ? text.size() : end) - (end == c.position ? 0 : 1);
            const std::uint64_t base = starts[b][static_cast<std::size_t>(part)];
            out.push_back({base + c.position, base + std::max<std::uint64_t>(last, c.position), kHeading,
                           static_cast<std::uint32_t>(b) + static_cast<std::uint32_t>(part) * count});
        }
        const std::string& main = book.parts[kMainText];
        // A verse number stands between its brackets, each a token of its own: "( 12 )".
        for (std::size_t open = main.find('('); open != std::string::npos; open = main.find('(', open + 1)) {
            std::size_t i = open + 1;
            if (i < main.size() && main[i] == ' ') ++i;
            const std::size_t digits = i;
            while (i < main.size() && std::isdigit(static_cast<unsigned char>(main[i]))) ++i;
            if (i == digits) continue;
            if (i < main.size() && main[i] == ' ') ++i;
            if (i >= main.size() || main[i] != ')') continue;
            out.push_back({starts[b][kMainText] + open, starts[b][kMainText] + i, kVerseNumber, static_cast<std::uint32_t>(b)});
        }
    });
    // Ordering by tag groups all heading occurrences before all verse numbers; each tag's
    // occurrences come in position order.
    std::sort(out.begin(), out.end(), [](const SampleTagOccurrence& a, const SampleTagOccurrence& b) {
        return std::tie(a.tag, a.first, a.last) < std::tie(b.tag, b.first, b.last);
    });
    return out;
}

std::string tagFileBytes(const std::vector<SampleTag>& tags, std::uint16_t nameWidth,
                         const std::vector<SampleTagOccurrence>& occurrences) {
    std::string b;
    appendU16(b, static_cast<std::uint16_t>(tags.size()));
    appendU16(b, nameWidth);
    for (const auto& t : tags) {
        // Each name is padded with NUL bytes to nameWidth, so a longer name cannot fit and throws.
        if (t.name.size() > nameWidth) throw std::runtime_error("tag name longer than the name width: " + t.name);
        b += t.name;
        b.append(nameWidth - t.name.size(), '\0');
    }
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // A tag's count is the number of occurrences carrying its index, wherever they stand in
        // the list.
        const auto n = std::count_if(occurrences.begin(), occurrences.end(),
                                     [&](const SampleTagOccurrence& o) { return o.tag == i; });
        appendU8(b, tags[i].active);
        appendU16(b, 0);
        appendU32(b, static_cast<std::uint32_t>(n));
        appendU32(b, 0);
    }
    // Each record is 23 bytes: first, last, tag, unit and one zero byte.
    for (const auto& o : occurrences) {
        appendU64(b, o.first);
        appendU64(b, o.last);
        appendU16(b, o.tag);
        appendU32(b, o.unit);
        appendU8(b, 0);
    }
    return b;
}

}  // namespace vlm::builder
