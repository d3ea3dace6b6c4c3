/*
 * Reads and appends unsigned little-endian fields of 8 to 64 bits over plain byte strings, least
 * significant byte first. The wider forms are built from the narrower ones.
 */
#pragma once
// Little-endian field access for the program's file records. The caller checks
// that the field lies inside the bytes before reading it.
#include <cstdint>
#include <string>
#include <string_view>

namespace vlm {

inline std::uint16_t readU16(std::string_view b, std::size_t at) {
    // Each byte passes through unsigned char first, so a byte of 0x80 or more is not sign-extended
    // into the high bits. Bytes 0x34 0x12 read as 0x1234.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

inline std::uint32_t readU32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

inline std::uint64_t readU64(std::string_view b, std::size_t at) {
    // The low 32 bits come first, at at, and the high 32 bits at at + 4.
    return static_cast<std::uint64_t>(readU32(b, at)) | static_cast<std::uint64_t>(readU32(b, at + 4)) << 32;
}

inline void appendU8(std::string& b, std::uint8_t v) { b.push_back(static_cast<char>(v)); }

inline void appendU16(std::string& b, std::uint16_t v) {
    // 0x1234 appends 0x34 then 0x12, the order readU16 reads back.
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}

inline void appendU32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline void appendU64(std::string& b, std::uint64_t v) {
    appendU32(b, static_cast<std::uint32_t>(v));
    appendU32(b, static_cast<std::uint32_t>(v >> 32));
}

}  // namespace vlm
