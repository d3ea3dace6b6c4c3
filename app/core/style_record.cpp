#include "app/core/style_record.h"

#include "app/core/le_bytes.h"

#include <algorithm>
#include <cstring>

namespace vlm {

std::string LogFont::face() const {
    const auto end = std::find(faceName.begin(), faceName.end(), '\0');
    return std::string(faceName.begin(), end);
}

void LogFont::setFace(const std::string& face) {
    faceName.fill('\0');
    std::memcpy(faceName.data(), face.data(), std::min(face.size(), faceName.size() - 1));
}

void appendStyleRecord(std::string& b, const StyleRecord& r) {
    const LogFont& f = r.font;
    for (const std::int32_t v : {f.height, f.width, f.escapement, f.orientation, f.weight})
        appendU32(b, static_cast<std::uint32_t>(v));
    for (const std::uint8_t v : {f.italic, f.underline, f.strikeOut, f.charSet, f.outPrecision, f.clipPrecision,
                                 f.quality, f.pitchAndFamily})
        appendU8(b, v);
    b.append(f.faceName.data(), f.faceName.size());
    appendU32(b, r.textColor);
    appendU32(b, r.backColor);
}

StyleRecord readStyleRecord(const std::string& b, std::size_t at) {
    StyleRecord r;
    LogFont& f = r.font;
    const auto i32 = [&](std::size_t off) { return static_cast<std::int32_t>(readU32(b, at + off)); };
    const auto u8 = [&](std::size_t off) { return static_cast<std::uint8_t>(b[at + off]); };
    f.height = i32(0);
    f.width = i32(4);
    f.escapement = i32(8);
    f.orientation = i32(12);
    f.weight = i32(16);
    f.italic = u8(20);
    f.underline = u8(21);
    f.strikeOut = u8(22);
    f.charSet = u8(23);
    f.outPrecision = u8(24);
    f.clipPrecision = u8(25);
    f.quality = u8(26);
    f.pitchAndFamily = u8(27);
    std::memcpy(f.faceName.data(), b.data() + at + 28, f.faceName.size());
    r.textColor = readU32(b, at + 60);
    r.backColor = readU32(b, at + 64);
    return r;
}

}  // namespace vlm
