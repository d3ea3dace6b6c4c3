/*
 * Reads and writes bitmap pictures that are kept without their 14-byte file header. The accessors
 * read the header size, width, height and pixel offset out of either a 12-byte core header or a
 * longer info header. parseBitmapFile strips the file header, checks the announced sizes against
 * the bytes and fills a DibPicture. bitmapFileBytes puts a rebuilt file header in front again.
 */
#include "app/core/dib_file.h"

#include "platform/le_bytes.h"

namespace vlm {

std::uint32_t dibHeaderSize(const std::string& m) { return LeReader(m).u32(); }

int DibWidth(const std::string& m) { return LeReader(m, 4).u16(); }

int DibHeight(const std::string& m) {
    const std::uint32_t h = dibHeaderSize(m);
    // The core header keeps its height at 6, right after its 16-bit width; longer headers keep it
    // at 8.
    const std::size_t at = h == 12 ? 6 : 8;
    return LeReader(m, at).u16();
}

std::size_t DibBitsOffset(const std::string& m) {
    const std::uint32_t h = dibHeaderSize(m);
    if (h == 12) {
        // Too short to hold the bit count, the memory is taken as 24-bit, which has no colour
        // table.
        const unsigned bits = m.size() >= 12 ? LeReader(m, 10).u16() : 24;
        // Only bit counts below 16 have a palette: 8 bits gives 256 three-byte entries, so the
        // pixels start at 12 + 768 = 780.
        const std::size_t colours = bits == 24 ? 0 : (bits < 16 ? (1u << bits) : 0);
        return h + colours * 3;
    }
    const unsigned bits = m.size() >= 16 ? LeReader(m, 14).u16() : 24;
    std::size_t colours = bits == 24 ? 0 : (bits < 16 ? (1u << bits) : 0);
    // A nonzero colour count at 32 replaces the count derived from the bits, and entries take 4
    // bytes: 40-byte header, 8 bits, count 0 gives 40 + 1024 = 1064.
    if (h >= 36 && m.size() >= 36 && LeReader(m, 32).u32() != 0) colours = LeReader(m, 32).u32();
    return h + colours * 4;
}

namespace {

unsigned bitCount(const std::string& m) {
    const std::uint32_t h = dibHeaderSize(m);
    if (h == 12) return LeReader(m, 10).u16();
    return LeReader(m, 14).u16();
}

}  // namespace

std::optional<DibPicture> parseBitmapFile(const std::string& f) {
    if (f.size() < 14 || f[0] != 'B' || f[1] != 'M') return std::nullopt;
    const std::uint32_t fileSize = LeReader(f, 2).u32();
    // Fewer than 26 bytes cannot hold even a core header; the limit is checked before anything is
    // allocated.
    if (fileSize < 14 + 12 || fileSize - 14 > kMaxPictureBytes) return std::nullopt;
    DibPicture p;
    p.memory = f.substr(14, fileSize - 14);
    // A file shorter than announced is padded with zero bytes to the announced length.
    p.memory.resize(fileSize - 14, '\0');
    const std::uint32_t h = dibHeaderSize(p.memory);
    if (h < 12 || (h > 12 && h < 16) || h > p.memory.size()) return std::nullopt;
    if (h > 12 && p.memory.size() < 16) return std::nullopt;
    p.width = DibWidth(p.memory);
    p.height = DibHeight(p.memory);
    const unsigned bits = bitCount(p.memory);
    if (bits == 0 || bits > 32) return std::nullopt;
    p.bitsOffset = DibBitsOffset(p.memory);
    // Each row is padded to a multiple of 4 bytes: 3 pixels at 24 bits give (72 + 31) / 32 × 4 =
    // 12. 64-bit arithmetic keeps the product from overflowing.
    const std::uint64_t rowBytes = ((static_cast<std::uint64_t>(p.width) * bits + 31) / 32) * 4;
    // The offset is tested first, so the subtraction after it cannot wrap.
    if (p.bitsOffset > p.memory.size() || rowBytes * static_cast<std::uint64_t>(p.height) > p.memory.size() - p.bitsOffset)
        return std::nullopt;
    return p;
}

std::string bitmapFileBytes(const DibPicture& p) {
    std::string f = "BM";
    appendU32(f, static_cast<std::uint32_t>(14 + p.memory.size()));
    appendU32(f, 0);
    // The pixel offset in a whole file counts the 14-byte header in front of the memory.
    appendU32(f, static_cast<std::uint32_t>(14 + p.bitsOffset));
    return f + p.memory;
}

}  // namespace vlm
