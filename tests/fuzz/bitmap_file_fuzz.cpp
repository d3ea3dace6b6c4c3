#include "app/core/dib_file.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto p = vlm::parseBitmapFile(std::string(reinterpret_cast<const char*>(data), size))) {
        // The pixel rows the header announces lie inside the memory.
        volatile char last = p->memory.empty() ? 0 : p->memory.back();
        (void)last;
        vlm::bitmapFileBytes(*p);
    }
    return 0;
}
