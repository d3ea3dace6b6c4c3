/*
 * Writes and reads the print settings as a fixed run of little-endian fields: two 32-bit values,
 * the alignment byte, each text as a 32-bit length and its bytes, then four margins and the line
 * spacing. ParsePrintSettings reads exactly in SerialisePrintSettings's order, so both must change
 * together. The Reader notes the first shortfall in ok and afterwards returns zeros or empty text,
 * so one check at the end decides.
 */
#include "controls/core/print_settings.h"

namespace vlm::controls {

PrintSettings DefaultPrintSettings(const std::string& before, const std::string& after) {
    PrintSettings s;
    s.TextBeforeNumber = before;
    s.TextAfterNumber = after;
    return s;
}

namespace {

void putU32(std::string& out, std::uint32_t v) {
    // Lowest byte first: 0x0102 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
    bool ok = true;
    std::uint32_t u32() {
        // Subtracting from the size instead of adding to at avoids overflow; at never passes the
        // size, since reads advance only after this check.
        if (bytes.size() - at < 4) {
            ok = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        at += 4;
        return v;
    }
    std::uint8_t u8() {
        if (at >= bytes.size()) {
            ok = false;
            return 0;
        }
        return static_cast<std::uint8_t>(bytes[at++]);
    }
    // The length is checked against what is left before anything is made of it.
    std::string text() {
        const std::uint32_t length = u32();
        // Comparing the length with what is left means an announced length larger than the file
        // never sizes a string.
        if (!ok || length > bytes.size() - at) {
            ok = false;
            return {};
        }
        std::string s(bytes.substr(at, length));
        at += length;
        return s;
    }
};

}  // namespace

std::string SerialisePrintSettings(const PrintSettings& s) {
    std::string out;
    putU32(out, s.PageNumberPosition);
    putU32(out, s.PageNumberOn);
    out.push_back(static_cast<char>(s.PageNumberAlign));
    putU32(out, static_cast<std::uint32_t>(s.TextBeforeNumber.size()));
    out += s.TextBeforeNumber;
    putU32(out, static_cast<std::uint32_t>(s.TextAfterNumber.size()));
    out += s.TextAfterNumber;
    putU32(out, s.MarginBottom);
    putU32(out, s.MarginLeft);
    putU32(out, s.MarginRight);
    putU32(out, s.MarginTop);
    putU32(out, s.LineSpacing);
    return out;
}

std::optional<PrintSettings> ParsePrintSettings(std::string_view bytes) {
    Reader r{bytes};
    PrintSettings s;
    s.PageNumberPosition = r.u32();
    s.PageNumberOn = r.u32();
    s.PageNumberAlign = r.u8();
    s.TextBeforeNumber = r.text();
    s.TextAfterNumber = r.text();
    s.MarginBottom = r.u32();
    s.MarginLeft = r.u32();
    s.MarginRight = r.u32();
    s.MarginTop = r.u32();
    s.LineSpacing = r.u32();
    // A short file gives nothing rather than half-filled settings; bytes after the line spacing
    // are ignored, and the ranges are left to PrintValuesInRange.
    if (!r.ok) return std::nullopt;
    return s;
}

bool PrintValuesInRange(const PrintSettings& s) {
    // A single value above the limit makes the whole set out of range.
    for (std::uint32_t v : {s.MarginBottom, s.MarginLeft, s.MarginRight, s.MarginTop, s.LineSpacing})
        if (v > kPrintValueLimit) return false;
    return true;
}

}  // namespace vlm::controls
