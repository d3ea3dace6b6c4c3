/*
 * Lays the whole file out in memory in one pass as a little-endian TIFF. An 8-byte header points
 * at a single directory at offset 8. The directory is followed by the values too long for an
 * entry, and then by the raw pixel strip, so every offset follows from sizes already known.
 */
#pragma once
// A camera RAW picture small enough to write by hand: a DNG (a TIFF with
// the DNG tags) of a width x height 8-bit RGGB sensor, red sites bright,
// blue sites dark, green between. LibRaw develops nothing under 22 pixels
// a side.
#include <cstdint>
#include <string>
#include <vector>

namespace vlm::test {

inline std::string tinyDng(std::uint32_t width = 32, std::uint32_t height = 32) {
    enum : std::uint16_t { kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kSRational = 10 };
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t count;
        std::string bytes;  // the value, little-endian
    };
    // Writes the low n bytes of v, least significant first: le(0x1234, 2) gives the bytes 0x34,
    // 0x12.
    const auto le = [](std::uint64_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    const auto shorts = [&](std::vector<std::uint32_t> v) {
        std::string s;
        for (auto x : v) s += le(x, 2);
        return s;
    };
    const auto longs = [&](std::vector<std::uint32_t> v) {
        std::string s;
        for (auto x : v) s += le(x, 4);
        return s;
    };
    // One byte per site in row order: even row and column gives 200, odd row and column gives 60,
    // and the mixed sites give 120, matching the R G / G B pattern.
    std::string pixels;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            pixels += static_cast<char>(y % 2 == 0 && x % 2 == 0 ? 200 : y % 2 == 1 && x % 2 == 1 ? 60 : 120);
    const std::string model("Velmora Test\0", 13);
    constexpr std::uint16_t kStripOffsets = 273;
    std::vector<std::uint32_t> identity;
    // Nine numerator/denominator pairs with denominator 10000. The numerator is 10000 at indices
    // 0, 4 and 8, which is the diagonal of a 3x3 matrix, so the result is the identity.
    for (int i = 0; i < 9; ++i) identity.insert(identity.end(), {i % 4 == 0 ? 10000u : 0u, 10000u});
    const std::vector<Entry> entries = {
        {254, kLong, 1, longs({0})},
        {256, kLong, 1, longs({width})},
        {257, kLong, 1, longs({height})},
        {258, kShort, 1, shorts({8})},
        {259, kShort, 1, shorts({1})},
        {262, kShort, 1, shorts({32803})},  // colour filter array
        {271, kAscii, 8, std::string("Velmora\0", 8)},
        {272, kAscii, 13, model},
        {kStripOffsets, kLong, 1, longs({0})},
        {274, kShort, 1, shorts({1})},
        {277, kShort, 1, shorts({1})},
        {278, kLong, 1, longs({height})},
        {279, kLong, 1, longs({static_cast<std::uint32_t>(pixels.size())})},
        {284, kShort, 1, shorts({1})},
        {33421, kShort, 2, shorts({2, 2})},
        {33422, kByte, 4, std::string("\0\1\1\2", 4)},  // R G / G B
        {50706, kByte, 4, std::string("\1\4\0\0", 4)},  // DNG 1.4
        {50708, kAscii, 13, model},
        {50721, kSRational, 9, longs(identity)},
        {50728, kRational, 3, longs({1, 1, 1, 1, 1, 1})},
    };
    // A 2-byte count, 12 bytes per entry and a 4-byte next offset. With 20 entries that is 246
    // bytes, so extra data starts at 8 + 246 = 254.
    const std::uint32_t ifdSize = 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
    std::string ifd = le(entries.size(), 2), extra;
    std::size_t stripField = 0;
    for (const Entry& e : entries) {
        ifd += le(e.tag, 2) + le(e.type, 2) + le(e.count, 4);
        if (e.tag == kStripOffsets) stripField = ifd.size();
        // Values of four bytes or fewer sit zero-padded in the entry itself. Longer ones go into
        // extra, and the entry holds their file offset, for example 254 for the 8-byte string.
        if (e.bytes.size() <= 4) {
            ifd += e.bytes + std::string(4 - e.bytes.size(), '\0');
        } else {
            ifd += le(8 + ifdSize + extra.size(), 4);
            extra += e.bytes;
            // Odd-length values get one zero byte so the next value starts at an even offset; the
            // 13-byte model becomes 14.
            if (extra.size() % 2) extra += '\0';
        }
    }
    ifd += le(0, 4);
    // The pixel offset is known only after all extra values are placed, so the 4 bytes recorded
    // right after that entry's count are patched here.
    ifd.replace(stripField, 4, le(8 + ifdSize + extra.size(), 4));
    return std::string("II*\0", 4) + le(8, 4) + ifd + extra + pixels;
}

}  // namespace vlm::test
