#pragma once
// SKA pictures, which ImageMagick has no coder for: a 9-byte head (u16
// width, u16 height, u8 bit-depth exponent 3, u32 unused), a palette of 256
// B, G, R, reserved quads, then width x height palette indices, top row first.
#include <QImage>

#include <cstddef>
#include <optional>
#include <string>

namespace vlm::image {

struct SkaPixels {
    int width = 0, height = 0;
    std::string rgb;  // width * height * 3 bytes
};

std::optional<SkaPixels> DecodeSka(const void* data, std::size_t size, std::string& error);
// At most 256 colours; nothing (and the reason) otherwise.
std::optional<std::string> EncodeSka(const QImage& picture, std::string& error);

}  // namespace vlm::image
