// The main window's placement text as the profile may hold it.
#include "frame/core/window_pos_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto p = vlm::frame::parseWindowPos(text)) {
        const auto again = vlm::frame::parseWindowPos(vlm::frame::formatWindowPos(*p));
        if (!again || !(*again == *p)) std::abort();
    }
    return 0;
}
