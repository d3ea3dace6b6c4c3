/*
 * Builds the default text and dialog styles from two fixed tables of size, face and colours. The
 * StyleDefaults constructor copies sizes and faces into editable arrays, putting 83 in place of
 * the zero sizes. textFont and dialogFont turn those arrays into LogFonts through one shared
 * builder, and the fill functions then write whole records with the table colours. Colours are
 * read from the tables on every call, so a StyleDefaults can change only sizes, weights, faces and
 * underlines.
 */
#include "app/core/style_defaults.h"

namespace vlm {
namespace {

// One default style: the size in tenths of a point, the face, and the text and background colours
// as 0x00BBGGRR values.
struct Row {
    int size;
    const char* face;
    ColorRef text, back;
};

// Sizes 0 are set from the system; colours of the system styles are placeholders.
const Row kTextRows[kTextStyleCount] = {
    {140, kFaceSmp, rgb(0, 0, 0), rgb(255, 255, 255)},       {140, kFaceSmp, rgb(255, 255, 255), rgb(0, 0, 128)},
    {140, kFaceSmp, rgb(255, 255, 255), rgb(64, 128, 128)},  {140, kFaceSmp, rgb(255, 255, 255), rgb(0, 0, 0)},
    {90, kFaceThm, rgb(192, 192, 192), rgb(255, 255, 255)},  {160, kFaceTrd, rgb(0, 0, 100), rgb(255, 255, 255)},
    {160, kFaceTrd, rgb(255, 255, 255), rgb(64, 128, 128)},  {160, kFaceTrd, rgb(255, 255, 255), rgb(0, 0, 0)},
    {90, kFaceThm, rgb(192, 192, 192), rgb(255, 255, 255)},  {100, kFaceThm, rgb(0, 144, 0), rgb(255, 255, 255)},
    {100, kFaceThm, rgb(255, 255, 255), rgb(64, 128, 128)},  {100, kFaceThm, rgb(255, 255, 255), rgb(0, 0, 0)},
    {90, kFaceThm, rgb(192, 192, 192), rgb(255, 255, 255)},  {100, kFaceCur, rgb(0, 0, 0), rgb(255, 255, 255)},
    {100, kFaceCur, rgb(0, 0, 0), rgb(193, 210, 238)},       {83, kFaceThm, rgb(255, 255, 255), rgb(0, 0, 128)},
    {100, kFaceCur, rgb(0, 0, 0), rgb(255, 255, 255)},       {0, kFaceThm, rgb(0, 0, 0), rgb(255, 255, 255)},
    {0, kFaceThm, rgb(255, 255, 255), rgb(0, 0, 128)},       {83, kFaceThm, rgb(0, 0, 0), rgb(212, 208, 200)},
    {83, kFaceThm, rgb(0, 0, 0), rgb(212, 208, 200)},        {83, kFaceThm, rgb(0, 0, 0), rgb(212, 208, 200)},
    {83, kFaceThm, rgb(0, 0, 0), rgb(212, 208, 200)},        {0, kFaceThm, rgb(0, 0, 0), rgb(255, 255, 225)},
};

// Indexed by dialog style; row 5's font is not underlined here, but in fillDefaultDialogStyles.
const Row kDialogRows[kDialogStyleCount] = {
    {120, kFaceSmp, rgb(0, 0, 0), rgb(255, 255, 255)},      {140, kFaceSmp, rgb(0, 0, 128), rgb(221, 221, 221)},
    {140, kFaceSmp, rgb(185, 185, 185), rgb(255, 255, 255)}, {100, kFaceThm, rgb(128, 128, 128), rgb(255, 255, 255)},
    {120, kFaceSmp, rgb(0, 0, 0), rgb(255, 255, 255)},      {120, kFaceSmp, rgb(0, 0, 128), rgb(255, 255, 255)},
    {140, kFaceTrd, rgb(0, 0, 0), rgb(255, 255, 255)},      {120, kFaceTrd, rgb(0, 0, 128), rgb(255, 255, 255)},
    {80, kFaceThm, rgb(0, 128, 0), rgb(255, 255, 255)},     {80, kFaceThm, rgb(128, 0, 128), rgb(255, 255, 255)},
    {140, kFaceTrd, rgb(0, 0, 0), rgb(221, 221, 221)},      {140, kFaceSmp, rgb(255, 128, 0), rgb(255, 255, 255)},
    {140, kFaceSmp, rgb(0, 0, 255), rgb(255, 255, 255)},    {120, kFaceSmp, rgb(0, 0, 0), rgb(255, 255, 255)},
    {120, kFaceSmp, rgb(0, 0, 0), rgb(255, 255, 255)},      {80, kFaceThm, rgb(128, 128, 128), rgb(255, 255, 255)},
};

// Until the system is asked, the system-sized styles take the size of the dialog texts.
constexpr int kFallbackSystemSize = 83;
constexpr int kUnderlinedDialogStyle = 5;

// Every default font shares these fields; only size, weight, face and quality vary. setFace cuts a
// face to 31 bytes, and each program face is 27 bytes, so it fits whole.
LogFont commonFont(int size, int weight, const std::string& face, std::uint8_t quality) {
    LogFont f;
    f.height = size;
    f.weight = weight;
    f.charSet = 1;
    f.outPrecision = 4;
    f.clipPrecision = 0;
    f.quality = quality;
    f.pitchAndFamily = 2;
    f.setFace(face);
    return f;
}

}  // namespace

StyleDefaults::StyleDefaults() {
    for (int i = 0; i < kTextStyleCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        // Rows 17, 18 and 23 hold size 0 and start at 83. textUnderline stays all 0 from its
        // initialiser.
        textSize[u] = kTextRows[i].size ? kTextRows[i].size : kFallbackSystemSize;
        textWeight[u] = 400;
        textFace[u] = kTextRows[i].face;
    }
    for (int i = 0; i < kDialogStyleCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        dialogSize[u] = kDialogRows[i].size;
        dialogWeight[u] = 400;
        dialogFace[u] = kDialogRows[i].face;
    }
}

LogFont StyleDefaults::textFont(int i) const {
    const auto u = static_cast<std::size_t>(i);
    LogFont f = commonFont(textSize[u], textWeight[u], textFace[u], 4);
    f.underline = textUnderline[u];
    return f;
}

LogFont StyleDefaults::dialogFont(int i) const {
    const auto u = static_cast<std::size_t>(i);
    return commonFont(dialogSize[u], dialogWeight[u], dialogFace[u], 0);
}

// The index must lie in 0..23 for text styles and 0..15 for dialog styles; it goes straight into
// the table.
ColorRef defaultTextColor(int i) { return kTextRows[i].text; }
ColorRef defaultTextBackground(int i) { return kTextRows[i].back; }
ColorRef defaultDialogColor(int i) { return kDialogRows[i].text; }
ColorRef defaultDialogBackground(int i) { return kDialogRows[i].back; }

void applyFontSmoothing(TextStyleArray& styles, std::uint32_t fontSmoothing) {
    for (int i = 0; i < kTextStyleCount; ++i)
        styles[static_cast<std::size_t>(i)].font.quality = fontSmoothing == 1 && i != kPlainStyle ? 4 : 3;
}

void fillDefaultTextStyles(const StyleDefaults& defaults, TextStyleSet& set) {
    // Leaves the records as applyFontSmoothing(styles, 1) would: quality 4 from textFont, with the
    // plain style forced to 3.
    set.fontSmoothing = 1;
    for (int i = 0; i < kTextStyleCount; ++i) {
        StyleRecord& r = set.styles[static_cast<std::size_t>(i)];
        r.font = defaults.textFont(i);
        if (i == kPlainStyle) r.font.quality = 3;
        r.textColor = defaultTextColor(i);
        r.backColor = defaultTextBackground(i);
    }
}

void fillDefaultDialogStyles(const StyleDefaults& defaults, DialogStyleSet& set) {
    for (int i = 0; i < kDialogStyleCount; ++i) {
        StyleRecord& r = set.styles[static_cast<std::size_t>(i)];
        r.font = defaults.dialogFont(i);
        // dialogFont never sets an underline, so style 5 is the only underlined dialog default.
        if (i == kUnderlinedDialogStyle) r.font.underline = 1;
        r.textColor = defaultDialogColor(i);
        r.backColor = defaultDialogBackground(i);
    }
    set.exportHeaderOn = set.exportSplitterOn = set.exportFooterOn = 1;
}

}  // namespace vlm
