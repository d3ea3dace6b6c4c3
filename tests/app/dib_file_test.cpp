/*
 * Checks reading a bitmap file: parseBitmapFile finds where the pixel bits start after the info
 * header and colour table, gives the width and height, and refuses malformed files.
 * bitmapFileBytes rebuilds the file, and its bytes past the 14-byte file header must match the
 * input. A file shorter than its header announces is still read, with its memory sized by the
 * header.
 */
#include "app/core/dib_file.h"
#include "platform/le_bytes.h"

#include <gtest/gtest.h>

namespace {

// A bitmap file: header size h, bit count, colours used (info headers only),
// width x height, and as many pixel bytes as the rows need.
std::string bitmap(std::uint32_t h, int bits, std::uint32_t coloursUsed, int w, int ht, std::size_t cut = 0) {
    // m collects everything after the 14-byte file header: info header, colour table and pixels.
    std::string m;
    vlm::appendU32(m, h);
    // A 12-byte core header holds a 16-bit width, height, plane count and bit count. Other headers
    // use 32-bit width and height.
    if (h == 12) {
        vlm::appendU16(m, static_cast<std::uint16_t>(w));
        vlm::appendU16(m, static_cast<std::uint16_t>(ht));
        vlm::appendU16(m, 1);
        vlm::appendU16(m, static_cast<std::uint16_t>(bits));
    } else {
        vlm::appendU32(m, static_cast<std::uint32_t>(w));
        vlm::appendU32(m, static_cast<std::uint32_t>(ht));
        vlm::appendU16(m, 1);
        vlm::appendU16(m, static_cast<std::uint16_t>(bits));
        m.resize(h, '\0');
        // Only headers of at least 36 bytes hold a colour count at offset 32, and only its two low
        // bytes are written.
        if (h >= 36) m.replace(32, 4, std::string{static_cast<char>(coloursUsed & 0xFF), static_cast<char>(coloursUsed >> 8), 0, 0});
    }
    // For example, 8 bits with count 0 gives 256 entries, count 16 gives 16, and 24 bits gives
    // none.
    const std::size_t colours = bits == 24 ? 0 : (h >= 36 && coloursUsed ? coloursUsed : (1u << bits));
    // Core headers use 3-byte colour entries; the others use 4.
    m.resize(m.size() + colours * (h == 12 ? 3 : 4), '\0');
    // Rows round up to a multiple of 4 bytes: width 5 at 8 bits gives (40 + 31) / 32 * 4 = 8.
    const std::size_t row = (static_cast<std::size_t>(w) * bits + 31) / 32 * 4;
    m.resize(m.size() + row * static_cast<std::size_t>(ht), '\x11');
    std::string f = "BM";
    vlm::appendU32(f, static_cast<std::uint32_t>(14 + m.size()));
    vlm::appendU32(f, 0);
    vlm::appendU32(f, 0);
    f += m;
    // cut drops trailing bytes, leaving the file shorter than its announced size.
    if (cut) f.resize(f.size() - cut);
    return f;
}

TEST(BitmapFile, PixelsFollowHeaderAndColourTable) {
    struct Case {
        const char* name;
        std::string file;
        std::size_t bitsOffset;
        int width, height;
    } cases[] = {
        {"40-byte header, 8 bits, colour count 0", bitmap(40, 8, 0, 4, 3), 40 + 256 * 4, 4, 3},
        {"12-byte core header, 8 bits", bitmap(12, 8, 0, 5, 2), 12 + 256 * 3, 5, 2},
        {"24 bits has no colour table", bitmap(40, 24, 0, 3, 3), 40, 3, 3},
        {"colour count from the header", bitmap(40, 8, 16, 2, 2), 40 + 16 * 4, 2, 2},
    };
    for (const auto& c : cases) {
        const auto p = vlm::parseBitmapFile(c.file);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->bitsOffset, c.bitsOffset) << c.name;
        EXPECT_EQ(p->width, c.width) << c.name;
        EXPECT_EQ(p->height, c.height) << c.name;
        EXPECT_EQ(vlm::bitmapFileBytes(*p).substr(14), c.file.substr(14)) << c.name;
    }
}

TEST(BitmapFile, RefusedWithoutAMessage) {
    std::string notBm = bitmap(40, 24, 0, 2, 2);
    notBm[0] = 'X';
    std::string hugeSize = bitmap(40, 24, 0, 2, 2);
    hugeSize.replace(2, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    std::string rowsBeyond = bitmap(40, 24, 0, 2, 2);
    rowsBeyond.replace(14 + 8, 4, std::string("\x00\x10\x00\x00", 4));  // 4096 rows announced
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"shorter than the file header", "BM\x10"},
        {"type is not BM", notBm},
        {"header size 8", bitmap(8, 24, 0, 1, 1)},
        {"header size 14", bitmap(14, 24, 0, 1, 1)},
        {"announced size beyond the limit", hugeSize},
        {"rows beyond the announced size", rowsBeyond},
    };
    for (const auto& c : cases) EXPECT_FALSE(vlm::parseBitmapFile(c.file)) << c.name;
}

TEST(BitmapFile, ShortFileIsReadAsLongAsTheHeaderSays) {
    const std::string file = bitmap(40, 24, 0, 4, 4, 10);
    const auto p = vlm::parseBitmapFile(file);
    ASSERT_TRUE(p);
    // Memory is the announced size less 14, so the 10 missing bytes are supplied, and the last one
    // reads as zero.
    EXPECT_EQ(p->memory.size(), file.size() + 10 - 14);
    EXPECT_EQ(p->memory.back(), '\0');
}

}  // namespace
