// Decoding a book part from input-made tables, dictionary and codes: bytes
// 0-1 the part length, 2 the word length, 3 L1, 4 the dictionary's word
// count, 5-7 shape the other limits, 8 the unit count; then per unit its
// first character and codes offset (two bytes each), then the dictionary,
// then the codes. Every character decodes to a non-zero value and nothing is
// written past the text.
#include "platform/le_bytes.h"
#include "app/core/word_dictionary.h"
#include "text/core/book_part_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int length = vlm::LeReader(bytes).u16();
    const int w = 1 + data[2] % 16;
    vlm::DictionaryHeader h;
    h.wordLength = static_cast<std::uint16_t>(w);
    const std::int32_t l1 = data[3];
    const std::int32_t l2 = (l1 + 1) * 256 + data[5] % 4;
    const std::int32_t l3 = std::min(l2 + data[6], 0xFFFF);
    h.codeLimits = {0, l1, l2, l3, (l3 + 1) * 256 + data[7] % 4, 0xFFFFFF};
    std::size_t at = 9;
    std::vector<vlm::text::BookPartText::Unit> units;
    for (int i = 0; i < data[8] && at + 4 <= size; ++i, at += 4) {
        vlm::LeReader unit(bytes, at);
        const int firstCharacter = unit.u16();
        units.push_back({firstCharacter, static_cast<std::uint32_t>(unit.u16()), i % 3 - 1});
    }
    const std::size_t dictionaryBytes = std::min<std::size_t>(static_cast<std::size_t>(data[4]) * 4 * w, size - at);
    const std::string dictionary(reinterpret_cast<const char*>(data) + at, dictionaryBytes);
    std::vector<std::uint8_t> codes(data + at + dictionaryBytes, data + size);
    vlm::WordDictionary d;
    if (!d.LoadFromBytes(h, dictionary, false)) return 0;
    vlm::text::CodeTableArray table{};
    for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i % 7 == 0 ? 0 : 0x600 + i);
    std::vector<std::uint16_t> counters(4, 0);
    vlm::text::TextBuffer text;
    vlm::text::BookPartText part(text);
    if (!part.Attach(codes, units, length, data[5] % 3, d, table, &counters)) return 0;
    part.DecodePageAt(length / 2);
    while (!part.FullyDecoded()) part.DecodeStep(1 + data[6]);
    for (int p = 0; p < part.PartLength(); ++p)
        if (text[static_cast<std::size_t>(p)] == 0) std::abort();
    if (text.size() != static_cast<std::size_t>(part.PartLength()) + 1 || text.back() != 0) std::abort();
    return 0;
}
