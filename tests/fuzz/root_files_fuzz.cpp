// The derivative index, derivative list and root table as the library may
// hold them: byte 0 and 1 are the widths D1 and D2, then two u16 lengths of
// the index and the list, then the three files one after the other.
#include "platform/le_bytes.h"
#include "search/core/derivative_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    const vlm::search::DerivativeWidths widths{data[0], data[1]};
    vlm::LeReader lengths(std::string_view(reinterpret_cast<const char*>(data), size), 2);
    const std::size_t indexLength = lengths.u16();
    const std::size_t listLength = lengths.u16();
    const std::string rest(reinterpret_cast<const char*>(data) + 6, size - 6);
    const std::size_t i = std::min(indexLength, rest.size());
    const std::size_t l = std::min(listLength, rest.size() - i);
    const vlm::search::DerivativeFileContents files{rest.substr(0, i), rest.substr(i, l), rest.substr(i + l)};
    for (const char* word : {"\xDA\xE1\xE3 ", "\xC7\xE1\xE3\xCA\xDA\xE1\xE3", "", "\xFF\xFF\xFF"}) {
        const auto d = vlm::search::FindDerivatives(word, files, widths);
        if (d.result != vlm::search::DerivativeLookup::Found && !d.words.empty()) std::abort();
    }
    return 0;
}
