/*
 * Builds the three reference-tool files from the fixed sample items and a collection's texts, then
 * writes them into the library folder. Each item is converted to the code page and searched for in
 * the main text, commentary and footnotes of every library book and then every personal book,
 * giving 17-byte references. toolsFileBytes lays out the tools file (headers, then for each kind
 * an item table and its references by key), the same references ordered by book, and the kind-0
 * words as fixed-width records. writeToolsFiles takes the word width from dictionary headers that
 * must already be on disk.
 */
#include "tools/builder/tools_writer.h"

#include "app/core/dictionary_header.h"
#include "platform/le_bytes.h"
#include "platform/bounded_read.h"
#include "tools/builder/code_page.h"
#include "tools/builder/library_builder.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <tuple>

namespace fs = std::filesystem;

namespace vlm::builder {

namespace {

constexpr int kToolKinds = 8;

// One 17-byte reference record: key, 0-based book, start, end, part.
struct ToolRefRec {
    std::int32_t key = 0, book = 0, start = 0, end = 0;
    std::uint8_t part = 0;
};

// Appends the fields in declared order, four 32-bit values and then one byte, 17 bytes in all; the
// book sits at byte 4, where RenumberTools in collection_extras reads it back.
void appendToolRefRec(std::string& out, const ToolRefRec& r) {
    appendU32(out, static_cast<std::uint32_t>(r.key));
    appendU32(out, static_cast<std::uint32_t>(r.book));
    appendU32(out, static_cast<std::uint32_t>(r.start));
    appendU32(out, static_cast<std::uint32_t>(r.end));
    appendU8(out, r.part);
}

constexpr std::uint16_t kHeaderValue = 1;
constexpr std::uint16_t kKindNameLength = 16;
// At most this many places of one item in one part of one book.
constexpr int kPlacesPerPart = 6;

const char* const kKindNames[kToolKinds] = {"words", "names", "places", "subjects",
                                                      "verses", "sayings", "terms", "books"};

// An item the code page cannot hold throws with the item named, which stops the whole build rather
// than skipping the item.
std::string coded(const std::string& utf8) {
    auto c = encodeUtf8(codePage1256(), utf8);
    if (!c) throw std::runtime_error("tools item without a code: " + utf8);
    return *c;
}

// The text without its Arabic marks (the harakat, tanween, shadda and sukun
// of the code page), with the position of each kept character.
struct Skeleton {
    std::string text;
    std::vector<std::uint32_t> at;
};

Skeleton skeletonOf(const std::string& text) {
    Skeleton s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0 && c <= 0xFA && c != 0xF4 && c != 0xF7 && c != 0xF9) continue;
        s.text.push_back(text[i]);
        s.at.push_back(static_cast<std::uint32_t>(i));
    }
    return s;
}

// Book numbers count the library's books from 0 and go on through the personal books, so a
// personal book's number is its index plus the library's book count. The search runs over each
// part's skeleton, so marks written between letters of the text do not prevent a match.
std::vector<ToolRefRec> placesOf(const BookCorpus& corpus, int key, const std::string& word) {
    std::vector<ToolRefRec> out;
    int book = 0;
    for (const auto* books : {&corpus.library, &corpus.personal}) {
        for (const CorpusBook& b : *books) {
            for (const int part : {kMainText, kCommentary, kFootnotes}) {
                const std::string& text = b.parts[static_cast<std::size_t>(part)];
                const Skeleton s = skeletonOf(text);
                int found = 0;
                for (auto at = s.text.find(word); at != std::string::npos && found < kPlacesPerPart;
                     at = s.text.find(word, at + word.size()), ++found) {
                    // The place runs to the end of the word's last letter with its marks.
                    const std::size_t last = at + word.size();
                    // Example: the text a, b, mark, c with the word ab gives skeleton abc and at =
                    // {0, 1, 3}. The match at 0 has last = 2, so end = at[2] = 3 and the place [0,
                    // 3) covers the mark; a match at the skeleton's end runs to text.size().
                    const std::uint32_t end = last < s.at.size() ? s.at[last] : static_cast<std::uint32_t>(text.size());
                    out.push_back({key, book, static_cast<std::int32_t>(s.at[at]), static_cast<std::int32_t>(end),
                                   static_cast<std::uint8_t>(part)});
                }
            }
            ++book;
        }
    }
    return out;
}

}  // namespace

const std::vector<std::vector<std::string>>& sampleToolItems() {
    static const std::vector<std::vector<std::string>> items = {
        {"الله", "الرحمن", "الحمد", "الصلاة", "العلم", "الصبر", "الكتاب", "الإيمان"},
        {"موسى", "إبراهيم", "عيسى", "نوح", "محمد", "فرعون"},
        {"مكة", "*مصر", "الأرض", "السماء"},
        {"التقوى", "الأخلاق", "الأدب", "الرحمة"},
        {}, {}, {}, {},
    };
    return items;
}

ToolsFiles toolsFileBytes(const BookCorpus& corpus, int wordWidth) {
    const auto& kinds = sampleToolItems();
    ToolsFiles out;
    // Header and kind headers first; their offsets are filled in below.
    const std::size_t headersSize = 4 + kToolKinds * (kKindNameLength + 12u);
    std::string body;
    struct KindBlock {
        std::uint32_t records = 0, itemTable = 0, keyRecords = 0;
    };
    std::vector<KindBlock> blocks(kToolKinds);
    std::vector<std::vector<ToolRefRec>> byKind(kToolKinds);
    for (int k = 0; k < kToolKinds; ++k) {
        const auto& items = kinds[static_cast<std::size_t>(k)];
        std::vector<ToolRefRec> refs;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string& item = items[i];
            // The key is the item's index in its list. A leading '*' is dropped only for the
            // search; the item table below still codes the item with its '*'.
            const auto places = placesOf(corpus, static_cast<int>(i), coded(item[0] == '*' ? item.substr(1) : item));
            refs.insert(refs.end(), places.begin(), places.end());
        }
        if (refs.empty()) continue;  // a kind without references has no blocks
        KindBlock& b = blocks[static_cast<std::size_t>(k)];
        b.records = static_cast<std::uint32_t>(refs.size());
        b.itemTable = static_cast<std::uint32_t>(headersSize + body.size());
        std::string texts;
        std::vector<std::uint32_t> offsets;
        // The texts start after the count and the items + 1 offsets. Example: a first kind with 8
        // items and an empty body has textsAt = 228 + 4 + 36 = 268.
        const std::size_t textsAt = headersSize + body.size() + 4 + 4 * (items.size() + 1);
        for (const auto& item : items) {
            offsets.push_back(static_cast<std::uint32_t>(textsAt + texts.size()));
            texts += coded(item);
        }
        // This closing offset lets item i's text run from offsets[i] to offsets[i + 1].
        offsets.push_back(static_cast<std::uint32_t>(textsAt + texts.size()));
        appendU32(body, static_cast<std::uint32_t>(items.size()));
        for (const auto o : offsets) appendU32(body, o);
        body += texts;
        b.keyRecords = static_cast<std::uint32_t>(headersSize + body.size());
        // By key, then book, part and place: records of one key are adjacent.
        std::sort(refs.begin(), refs.end(), [](const ToolRefRec& a, const ToolRefRec& c) {
            return std::tie(a.key, a.book, a.part, a.start) < std::tie(c.key, c.book, c.part, c.start);
        });
        for (const auto& r : refs) appendToolRefRec(body, r);
        byKind[static_cast<std::size_t>(k)] = std::move(refs);
    }
    appendU16(out.tools, kHeaderValue);
    appendU16(out.tools, kKindNameLength);
    for (int k = 0; k < kToolKinds; ++k) {
        std::string name = kKindNames[k];
        name.resize(kKindNameLength, '\0');
        out.tools += name;
        const KindBlock& b = blocks[static_cast<std::size_t>(k)];
        appendU32(out.tools, b.records);
        appendU32(out.tools, b.itemTable);
        appendU32(out.tools, b.keyRecords);
    }
    out.tools += body;

    // The same records by book, kind after kind.
    for (auto refs : byKind) {
        // Each kind's references are copied and re-sorted by book, then key, part and start. The
        // book file holds only these records, kind after kind, in the counts that the tools file's
        // kind headers give.
        std::sort(refs.begin(), refs.end(), [](const ToolRefRec& a, const ToolRefRec& c) {
            return std::tie(a.book, a.key, a.part, a.start) < std::tie(c.book, c.key, c.part, c.start);
        });
        for (const auto& r : refs) appendToolRefRec(out.books, r);
    }

    // The words of kind 0 in their code's order, each with its key.
    std::vector<std::pair<std::string, std::uint32_t>> words;
    const auto& kind0 = kinds[0];
    for (std::size_t i = 0; i < kind0.size(); ++i) {
        const std::string word = coded(kind0[i]);
        // A word wider than the field is left out rather than cut. writeToolsFiles passes
        // wordWidth 0 when no header could be read; every word is then left out, and the word file
        // is empty.
        if (static_cast<int>(word.size()) > wordWidth) continue;
        words.push_back({word, static_cast<std::uint32_t>(i)});
    }
    std::sort(words.begin(), words.end());
    for (auto& [word, key] : words) {
        std::string field = word;
        field.resize(static_cast<std::size_t>(wordWidth), '\0');
        out.words += field;
        appendU32(out.words, key);
    }
    return out;
}

void writeToolsFiles(const std::string& folder, const BookCorpus& corpus) {
    const auto width = [&](const std::string& path) -> int {
        const auto header = parseDictionaryHeader(readWholeFile(path).value_or(std::string()));
        return header ? header->wordLength : 0;
    };
    const bool personal = !corpus.personal.empty();
    // The personal collection gets no word file of its own, so the one word file takes the larger
    // width of the two headers.
    int wordWidth = width(folder + "/" + entryPath(44));
    if (personal) wordWidth = std::max(wordWidth, width(folder + "/" + personalEntryPath(44)));
    const ToolsFiles files = toolsFileBytes(corpus, wordWidth);
    writeFile(folder + "/" + entryPath(18), files.tools);
    writeFile(folder + "/" + entryPath(17), files.books);
    writeFile(folder + "/" + entryPath(39), files.words);
    if (!personal) return;
    writeFile(folder + "/" + personalEntryPath(18), files.tools);
    writeFile(folder + "/" + personalEntryPath(17), files.books);
}

}  // namespace vlm::builder
