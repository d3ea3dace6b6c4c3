// The text and dialog style files as the user's folder may hold them.
#include "app/core/style_files.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vlm::TextStyleSet text;
    if (vlm::parseTextStyleFile(bytes, text) == vlm::StyleFileState::Read &&
        vlm::textStyleFileBytes(text) != bytes)
        std::abort();
    vlm::DialogStyleSet dialog;
    if (vlm::parseDialogStyleFile(bytes, dialog) == vlm::StyleFileState::Read &&
        vlm::dialogStyleFileBytes(dialog) != bytes)
        std::abort();
    return 0;
}
