// Coded-text expansion against a dictionary and codes taken from the input:
// bytes 0-1 the length to expand, 2 the word length, 3 L1, 4 the dictionary's
// word count, 5-7 shape the other limits; then the dictionary, then the codes.
#include "platform/le_bytes.h"
#include "app/core/word_dictionary.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    const std::size_t length = vlm::LeReader(std::string_view(reinterpret_cast<const char*>(data), size)).u16();
    const int w = 1 + data[2] % 16;
    vlm::DictionaryHeader h;
    h.wordLength = static_cast<std::uint16_t>(w);
    const std::int32_t l1 = data[3];
    const std::int32_t l2 = (l1 + 1) * 256 + data[5] % 4;
    const std::int32_t l3 = std::min(l2 + data[6], 0xFFFF);
    h.codeLimits = {0, l1, l2, l3, (l3 + 1) * 256 + data[7] % 4, 0xFFFFFF};
    const std::size_t dictionaryBytes = std::min<std::size_t>(static_cast<std::size_t>(data[4]) * 4 * w, size - 8);
    const std::string dictionary(reinterpret_cast<const char*>(data) + 8, dictionaryBytes);
    std::vector<std::uint8_t> codes(data + 8 + dictionaryBytes, data + size);
    for (const bool scrambled : {false, true}) {
        vlm::WordDictionary d;
        if (!d.LoadFromBytes(h, dictionary, scrambled)) return 0;
        std::vector<char> out(length + static_cast<std::size_t>(w));
        d.Expand(out.data(), length, codes.data(), codes.size());
    }
    return 0;
}
