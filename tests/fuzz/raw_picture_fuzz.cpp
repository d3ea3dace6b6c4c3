// The camera RAW decoder: the bytes are a RAW picture as an attachment of
// that type would hand them over.
#include "platform/image/raw_codec.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (auto pixels = vlm::image::DecodeRaw(data, size, error)) {
        // The developed rows are whole.
        if (pixels->rgb.size() != static_cast<std::size_t>(pixels->width) * pixels->height * 3) __builtin_trap();
    }
    return 0;
}
