/*
 * Moves a StyleRecord to and from its 68-byte little-endian form and reads and writes the fixed
 * 32-byte face field. appendStyleRecord and readStyleRecord handle the fields in the same order:
 * five 32-bit values, eight bytes, the face, then two colours.
 */
#include "app/core/style_record.h"

#include "platform/le_bytes.h"

#include <algorithm>
#include <cstring>

namespace vlm {

std::string LogFont::face() const {
    const auto end = std::find(faceName.begin(), faceName.end(), '\0');
    return std::string(faceName.begin(), end);
}

void LogFont::setFace(const std::string& face) {
    faceName.fill('\0');
    // Zero-fills first and copies at most 31 bytes, so the last byte stays 0; a 40-byte name keeps
    // its first 31.
    std::memcpy(faceName.data(), face.data(), std::min(face.size(), faceName.size() - 1));
}

void appendStyleRecord(std::string& b, const StyleRecord& r) {
    const LogFont& f = r.font;
    // 5 × 4 + 8 + 32 + 2 × 4 = 68 bytes, matching StyleRecord::kSize.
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
    LeReader fields(b, at);
    const auto i32 = [&fields] { return static_cast<std::int32_t>(fields.u32()); };
    f.height = i32();
    f.width = i32();
    f.escapement = i32();
    f.orientation = i32();
    f.weight = i32();
    f.italic = fields.u8();
    f.underline = fields.u8();
    f.strikeOut = fields.u8();
    f.charSet = fields.u8();
    f.outPrecision = fields.u8();
    f.clipPrecision = fields.u8();
    f.quality = fields.u8();
    f.pitchAndFamily = fields.u8();
    // All 32 face bytes are copied raw; face() later stops at the first 0 or takes the whole
    // field.
    const std::string_view face = fields.bytes(f.faceName.size());
    std::memcpy(f.faceName.data(), face.data(), face.size());
    r.textColor = fields.u32();
    r.backColor = fields.u32();
    return r;
}

}  // namespace vlm
