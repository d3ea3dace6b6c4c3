// Fuzz target: the indexed-string layout of the caption and UI-string files.
#include "app/core/indexed_strings.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vlm::IndexedStrings out;
    if (vlm::parseIndexedStrings(std::string(reinterpret_cast<const char*>(data), size), out)) {
        std::size_t total = 0;
        for (const auto& s : out.strings) total += s.size();
        if (total > size) __builtin_trap();
    }
    return 0;
}
