#pragma once
// The print settings file (entry 101): where the page number goes and what
// stands around it, the margins and the line spacing. Little-endian, packed,
// no header; the two texts are in the program's 8-bit code.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vlm::controls {

struct PrintSettings {
    std::uint32_t PageNumberPosition = 0;  // 0 top of the page, 1 bottom
    std::uint32_t PageNumberOn = 1;
    std::uint8_t PageNumberAlign = 1;      // 0 right, 1 centre, 2 left
    std::string TextBeforeNumber;
    std::string TextAfterNumber;
    std::uint32_t MarginBottom = 10;       // millimetres
    std::uint32_t MarginLeft = 10;
    std::uint32_t MarginRight = 10;
    std::uint32_t MarginTop = 10;
    std::uint32_t LineSpacing = 2;         // millimetres below every line
    bool operator==(const PrintSettings&) const = default;
};

// The largest margin or line spacing the set-up dialog accepts.
inline constexpr std::uint32_t kPrintValueLimit = 100;

// The defaults with the two texts around the page number.
PrintSettings DefaultPrintSettings(const std::string& before, const std::string& after);
std::string SerialisePrintSettings(const PrintSettings& settings);
// Nothing when the bytes are shorter than their fields and lengths announce:
// the caller falls back to the defaults.
std::optional<PrintSettings> ParsePrintSettings(std::string_view bytes);
// True when every margin and the line spacing are within the limit.
bool PrintValuesInRange(const PrintSettings& settings);

}  // namespace vlm::controls
