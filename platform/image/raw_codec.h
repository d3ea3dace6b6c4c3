#pragma once
// Camera RAW pictures (NEF, CR2, DNG and the other camera formats), which
// ImageMagick reads only through an outside converter: decoded in memory by
// LibRaw, developed with the camera's white balance into 8-bit RGB, within
// the kit's size limits.
#include <cstddef>
#include <optional>
#include <string>

namespace vlm::image {

struct RawPixels {
    int width = 0, height = 0;
    std::string rgb;  // width * height * 3 bytes, top row first
};

// Nothing (and the reason in error) for bytes LibRaw does not take, a
// picture over the size limits, or one that cannot be developed.
std::optional<RawPixels> DecodeRaw(const void* data, std::size_t size, std::string& error);

}  // namespace vlm::image
