#pragma once
// The library's pictures: the splash (entry 55) and the main window's
// background pictures (entries 56-58 for options 1-3), drawn here as
// deterministic 24-bit Windows bitmaps.
#include <cstdint>
#include <string>

namespace vlm::builder {

// A 24-bit bottom-up bitmap; pixel(x, y) gives 0xRRGGBB with y counted from the top.
std::string bitmapBytes(int width, int height, std::uint32_t (*pixel)(int x, int y, int w, int h));

void writeLibraryPictures(const std::string& folder);

}  // namespace vlm::builder
