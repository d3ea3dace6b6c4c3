#pragma once
// The 44-byte window placement record kept in the settings file: length,
// flags, show command, minimised and maximised positions and the normal
// rectangle, all 32-bit little-endian.
#include <cstdint>
#include <string>

namespace vlm {

struct WindowPlacement {
    static constexpr std::size_t kSize = 44;
    static constexpr std::uint32_t kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3;
    static constexpr std::uint32_t kRestoreToMaximized = 2;  // flags bit

    std::uint32_t length = kSize;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = kShowMaximized;
    std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const WindowPlacement&) const = default;

    // The caller checks that kSize bytes lie at offset.
    static WindowPlacement parse(const std::string& bytes, std::size_t offset);
    void append(std::string& out) const;
};

}  // namespace vlm
