#pragma once
// The program's 8-bit text code of the sample library: Windows code page 1256.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vlm::builder {

using CodeTableArray = std::array<std::uint16_t, 256>;

// The 256 UTF-16 units of code page 1256, from ICU's converter.
CodeTableArray codePage1256();

// The code table file: 256 little-endian u16.
std::string codeTableBytes(const CodeTableArray& table);

// UTF-8 text in the program's code; nullopt when a character has no code.
std::optional<std::string> encodeUtf8(const CodeTableArray& table, const std::string& utf8);

}  // namespace vlm::builder
