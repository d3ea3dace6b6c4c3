/*
 * Draws the library's splash and background pictures as uncompressed 24-bit bitmaps and writes
 * them to entries 55 to 58. bitmapBytes writes the file and info headers, then asks a pixel
 * function for each pixel. Each of the four pixel functions maps a position and size to a fixed
 * colour pattern.
 */
#include "tools/builder/bitmap_writer.h"

#include "platform/le_bytes.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/library_layout.h"

#include <cmath>

namespace vlm::builder {
namespace {

std::uint32_t rgb(int r, int g, int b) {
    // Each channel is clamped to 0-255 before packing, so the gradients may overshoot.
    const auto c = [](int v) { return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return c(r) << 16 | c(g) << 8 | c(b);
}

// Deep green with a pale band of interlaced arches, the library's colours.
std::uint32_t splashPixel(int x, int y, int w, int h) {
    const double fy = static_cast<double>(y) / h;
    // |sin| across 6π makes six arches over the width and lifts the pale band by up to 0.12 of the
    // height.
    const double arch = std::fabs(std::sin((x * 3.14159 * 6) / w)) * 0.12;
    if (fy > 0.18 + arch && fy < 0.22 + arch) return rgb(214, 190, 120);
    return rgb(10 + static_cast<int>(40 * fy), 70 + static_cast<int>(50 * fy), 45 + static_cast<int>(20 * fy));
}

std::uint32_t backgroundPixel1(int x, int y, int w, int h) {
    // A checkerboard of 24-pixel tiles, with alternate tiles 8 darker, laid over a slight vertical
    // and horizontal gradient.
    const int tile = ((x / 24) + (y / 24)) % 2;
    return rgb(222 - tile * 8 - y * 20 / h, 214 - tile * 8, 190 - tile * 8 + x * 10 / w);
}

std::uint32_t backgroundPixel2(int x, int y, int w, int h) {
    return rgb(200 - y * 60 / h, 215 - y * 40 / h, 230 - x * 20 / w);
}

std::uint32_t backgroundPixel3(int x, int y, int w, int h) {
    // d runs from 0 at the centre to 1 at the corners, so the colour darkens by up to 90 toward
    // the corners.
    const double d = std::hypot(x - w / 2.0, y - h / 2.0) / std::hypot(w / 2.0, h / 2.0);
    return rgb(240 - static_cast<int>(90 * d), 232 - static_cast<int>(90 * d), 210 - static_cast<int>(90 * d));
}

}  // namespace

std::string bitmapBytes(int width, int height, std::uint32_t (*pixel)(int, int, int, int)) {
    // Each row is padded to a multiple of 4 bytes: width 320 gives 960 and width 481 gives 1444.
    const std::uint32_t rowBytes = static_cast<std::uint32_t>((width * 3 + 3) / 4 * 4);
    const std::uint32_t pixels = rowBytes * static_cast<std::uint32_t>(height);
    std::string b = "BM";
    // File header: total size, a reserved zero and the pixel offset after the 14-byte file header
    // and 40-byte info header.
    appendU32(b, 14 + 40 + pixels);
    appendU32(b, 0);
    appendU32(b, 14 + 40);
    appendU32(b, 40);
    appendU32(b, static_cast<std::uint32_t>(width));
    appendU32(b, static_cast<std::uint32_t>(height));
    appendU16(b, 1);
    appendU16(b, 24);
    appendU32(b, 0);
    appendU32(b, pixels);
    // 2835 pixels per metre is about 72 dots per inch on both axes.
    appendU32(b, 2835);
    appendU32(b, 2835);
    appendU32(b, 0);
    appendU32(b, 0);
    // Rows go out bottom row first, with each pixel in blue, green, red order.
    for (int row = height - 1; row >= 0; --row) {
        std::string line;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = pixel(x, row, width, height);
            line.push_back(static_cast<char>(c & 0xFF));
            line.push_back(static_cast<char>((c >> 8) & 0xFF));
            line.push_back(static_cast<char>((c >> 16) & 0xFF));
        }
        line.resize(rowBytes, '\0');
        b += line;
    }
    return b;
}

void writeLibraryPictures(const std::string& folder) {
    writeFile(folder + "/" + entryPath(55), bitmapBytes(480, 300, splashPixel));
    writeFile(folder + "/" + entryPath(56), bitmapBytes(320, 200, backgroundPixel1));
    writeFile(folder + "/" + entryPath(57), bitmapBytes(320, 200, backgroundPixel2));
    writeFile(folder + "/" + entryPath(58), bitmapBytes(320, 200, backgroundPixel3));
}

}  // namespace vlm::builder
