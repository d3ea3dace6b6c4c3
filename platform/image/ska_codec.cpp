/*
 * Converts SKA files to packed RGB and back. Decoding checks the head, the size limits and the
 * byte count before mapping each index through the B, G, R palette; encoding collects up to 256
 * colours in first-seen order, then writes head, palette and one index byte per pixel.
 */
#include "platform/image/ska_codec.h"

#include "platform/image/image_policy.h"
#include "platform/le_bytes.h"

#include <cstdint>
#include <map>

namespace vlm::image {

namespace {

// A file must hold 9 + 1024 = 1033 bytes before its first pixel.
constexpr std::size_t kHead = 9, kPalette = 256 * 4;

}  // namespace

std::optional<SkaPixels> DecodeSka(const void* data, std::size_t size, std::string& error) {
    const auto* b = static_cast<const unsigned char*>(data);
    if (!b || size < kHead + kPalette) {
        error = "SKA: the file is shorter than its head";
        return std::nullopt;
    }
    LeReader head(std::string_view(static_cast<const char*>(data), kHead));
    const unsigned w = head.u16(), h = head.u16();
    if (head.u8() != 3) {
        error = "SKA: only 8-bit pictures are known";
        return std::nullopt;
    }
    // The product is taken in 64 bits so it cannot wrap: 16384 x 16384 passes both side checks but
    // is 268,435,456 pixels, over kMaxPixels of 67,108,864.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || std::uint64_t{w} * h > kMaxPixels) {
        error = "SKA: the picture size is not allowed";
        return std::nullopt;
    }
    const std::uint64_t pixels = std::uint64_t{w} * h;
    // size is at least 1033 here, so the subtraction cannot wrap; bytes after the last index are
    // ignored.
    if (size - kHead - kPalette < pixels) {
        error = "SKA: the pixels run past the end of the file";
        return std::nullopt;
    }
    const unsigned char* palette = b + kHead;
    const unsigned char* index = palette + kPalette;
    SkaPixels out;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.rgb.resize(pixels * 3);
    for (std::uint64_t i = 0; i < pixels; ++i) {
        // An index is one byte, so q never leaves the 1024-byte palette.
        const unsigned char* q = palette + index[i] * 4;
        out.rgb[i * 3] = static_cast<char>(q[2]);
        out.rgb[i * 3 + 1] = static_cast<char>(q[1]);
        out.rgb[i * 3 + 2] = static_cast<char>(q[0]);
    }
    return out;
}

std::optional<std::string> EncodeSka(const QImage& picture, std::string& error) {
    if (picture.isNull() || picture.width() > 0xFFFF || picture.height() > 0xFFFF) {
        error = "SKA: the picture cannot be written";
        return std::nullopt;
    }
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> colours;
    std::string indices;
    indices.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // A new colour gets the count from before it was added, so indices run 0 to 255; the
            // 257th distinct colour stops the encode before its index is written.
            auto [it, added] = colours.emplace(line[x] | 0xFF000000u, static_cast<int>(colours.size()));
            if (colours.size() > 256) {
                error = "SKA: the picture has more than 256 colours";
                return std::nullopt;
            }
            indices += static_cast<char>(it->second);
        }
    }
    std::string out;
    appendU16(out, static_cast<std::uint16_t>(rgb.width()));
    appendU16(out, static_cast<std::uint16_t>(rgb.height()));
    appendU8(out, 3);
    // The four unused head bytes, and the fourth byte of every palette entry, are written as zero.
    out.append(4, '\0');
    std::string palette(kPalette, '\0');
    for (const auto& [colour, i] : colours) {
        palette[static_cast<std::size_t>(i) * 4] = static_cast<char>(qBlue(colour));
        palette[static_cast<std::size_t>(i) * 4 + 1] = static_cast<char>(qGreen(colour));
        palette[static_cast<std::size_t>(i) * 4 + 2] = static_cast<char>(qRed(colour));
    }
    return out + palette + indices;
}

}  // namespace vlm::image
