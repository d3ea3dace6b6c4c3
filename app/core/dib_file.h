#pragma once
// Windows bitmap files as the library keeps its pictures: the file without its
// 14-byte file header (info or core header, colour table, pixels).
#include <cstdint>
#include <optional>
#include <string>

namespace vlm {

struct DibPicture {
    std::string memory;  // the file after its 14-byte header, as long as the header says
    int width = 0;
    int height = 0;
    std::size_t bitsOffset = 0;  // header + colour table
};

// The largest picture memory a header may announce.
constexpr std::uint64_t kMaxPictureBytes = 256ull << 20;

std::uint32_t dibHeaderSize(const std::string& memory);
int DibWidth(const std::string& memory);
int DibHeight(const std::string& memory);
std::size_t DibBitsOffset(const std::string& memory);

// Takes the picture out of a file's bytes. Refused (nullopt): fewer than 14
// bytes, a type other than "BM", a header size below 12 or from 13 to 15, an
// announced size beyond the limit, or pixel rows that the announced size does
// not cover. A file shorter than announced is padded with zero bytes.
std::optional<DibPicture> parseBitmapFile(const std::string& fileBytes);

// The whole file again (file header rebuilt), for image readers.
std::string bitmapFileBytes(const DibPicture& picture);

}  // namespace vlm
