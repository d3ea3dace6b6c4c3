#pragma once
// The 24 text styles (screen) and 16 dialog styles (printing and the HTML
// export) with their defaults. The default faces are the family names of the
// program's own four fonts.
#include "app/core/style_record.h"

#include <array>
#include <cstdint>
#include <string>

namespace vlm {

inline constexpr int kTextStyleCount = 24;
inline constexpr int kDialogStyleCount = 16;
using TextStyleArray = std::array<StyleRecord, kTextStyleCount>;
using DialogStyleArray = std::array<StyleRecord, kDialogStyleCount>;

inline constexpr const char* kFaceSmp = "VLM2_SMP - Font Family Name";
inline constexpr const char* kFaceTrd = "VLM2_TRD - Font Family Name";
inline constexpr const char* kFaceCur = "VLM2_CUR - Font Family Name";
inline constexpr const char* kFaceThm = "VLM2_THM - Font Family Name";
// The default faces in the order of the font entries 50 to 53.
inline constexpr std::array<const char*, 4> kProgramFaces{kFaceSmp, kFaceTrd, kFaceCur, kFaceThm};

// Text styles whose sizes follow the system's menu, caption and status fonts.
inline constexpr int kMenuStyle = 17, kCaptionStyle = 18, kStatusStyle = 23;
// The text style never drawn antialiased.
inline constexpr int kPlainStyle = 19;

// The text styles with FontSmoothing, as the text style file holds them.
struct TextStyleSet {
    std::uint32_t fontSmoothing = 1;
    TextStyleArray styles{};
    bool operator==(const TextStyleSet&) const = default;
};

// The dialog styles with the export switches and texts (program code).
struct DialogStyleSet {
    DialogStyleArray styles{};
    std::uint32_t exportHeaderOn = 1, exportSplitterOn = 1, exportFooterOn = 1;
    std::string exportHeaderText, exportSplitterText, exportFooterText, exportSpacingText;
    bool operator==(const DialogStyleSet&) const = default;
};

// Default sizes (tenths of a point), weights, faces and underlines; the sizes
// of the menu, caption and status styles are set from the system.
struct StyleDefaults {
    StyleDefaults();
    std::array<int, kTextStyleCount> textSize{};
    std::array<int, kTextStyleCount> textWeight{};
    std::array<std::string, kTextStyleCount> textFace;
    std::array<std::uint8_t, kTextStyleCount> textUnderline{};
    std::array<int, kDialogStyleCount> dialogSize{};
    std::array<int, kDialogStyleCount> dialogWeight{};
    std::array<std::string, kDialogStyleCount> dialogFace;

    // The default LOGFONT of a style (quality 4 for text, 0 for dialog styles;
    // a dialog style takes no underline).
    LogFont textFont(int style) const;
    LogFont dialogFont(int style) const;
};

// Default colours (the system colours of the text styles are applied later).
ColorRef defaultTextColor(int style);
ColorRef defaultTextBackground(int style);
ColorRef defaultDialogColor(int style);
ColorRef defaultDialogBackground(int style);

// Quality of each text style for the smoothing switch.
void applyFontSmoothing(TextStyleArray& styles, std::uint32_t fontSmoothing);

// Defaults of every record but the system colours; the export texts are the caller's.
void fillDefaultTextStyles(const StyleDefaults& defaults, TextStyleSet& set);
void fillDefaultDialogStyles(const StyleDefaults& defaults, DialogStyleSet& set);

}  // namespace vlm
