#pragma once
// One text or dialog style as the style files hold it: a Windows LOGFONTA
// (60 bytes, lfHeight in tenths of a point) followed by the text and the
// background colour (COLORREF, 0x00BBGGRR), 68 bytes little-endian.
#include <array>
#include <cstdint>
#include <string>

namespace vlm {

struct LogFont {
    std::int32_t height = 0;  // tenths of a point
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 1;
    std::uint8_t outPrecision = 4;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 2;
    std::array<char, 32> faceName{};  // 0-terminated unless all 32 are used

    static constexpr std::size_t kSize = 60;
    std::string face() const;
    void setFace(const std::string& face);  // cut to 31 bytes
    bool operator==(const LogFont&) const = default;
};

using ColorRef = std::uint32_t;
constexpr ColorRef rgb(int r, int g, int b) {
    return static_cast<ColorRef>(r) | static_cast<ColorRef>(g) << 8 | static_cast<ColorRef>(b) << 16;
}

struct StyleRecord {
    LogFont font;
    ColorRef textColor = 0;
    ColorRef backColor = 0;

    static constexpr std::size_t kSize = 68;
    bool operator==(const StyleRecord&) const = default;
};

void appendStyleRecord(std::string& bytes, const StyleRecord& record);
// Reads the record at bytes[at]; the caller checks that kSize bytes are there.
StyleRecord readStyleRecord(const std::string& bytes, std::size_t at);

}  // namespace vlm
