#pragma once
// The packed words that describe text to the script functions: the state of a
// paragraph or item (bidirectional level and digit handling), the control word
// of an itemisation (default language and flags) and the analysis of one item
// (script, direction, order flags, followed by its state). The bit layout is
// fixed because callers mask these words directly.
#include <cstdint>

namespace vlm {

struct ScriptState {
    static constexpr std::uint16_t kBidiLevelMask = 0x001F;
    static constexpr std::uint16_t kDigitSubstitute = 0x0100;
    static constexpr std::uint16_t kArabicNumContext = 0x0800;
    // Clears the level and the Arabic number context, keeping the rest.
    static constexpr std::uint16_t kLeftToRightMask = 0xF7E0;

    std::uint16_t bits = 0;

    int bidiLevel() const { return bits & kBidiLevelMask; }
    void setBidiLevel(int level) {
        bits = static_cast<std::uint16_t>((bits & ~kBidiLevelMask) | (level & kBidiLevelMask));
    }
    bool digitSubstitute() const { return bits & kDigitSubstitute; }
    bool arabicNumContext() const { return bits & kArabicNumContext; }
    bool operator==(const ScriptState&) const = default;

    // Level 1 with Arabic digits in an Arabic context.
    static ScriptState rightToLeftDefault() { return {0x0001 | kDigitSubstitute | kArabicNumContext}; }
};

struct ScriptControl {
    static constexpr std::uint32_t kLanguageMask = 0x0000FFFF;
    static constexpr std::uint32_t kLegacyBidiClass = 0x00800000;

    std::uint32_t bits = 0;

    int defaultLanguage() const { return static_cast<int>(bits & kLanguageMask); }
    void setDefaultLanguage(int language) {
        bits = (bits & ~kLanguageMask) | (static_cast<std::uint32_t>(language) & kLanguageMask);
    }
    bool operator==(const ScriptControl&) const = default;

    // Arabic (1) with the legacy bidirectional classes.
    static ScriptControl arabicDefault() { return {1u | kLegacyBidiClass}; }
};

// Languages the control word names (the program's language bytes).
constexpr int kScriptLanguageArabic = 1;
constexpr int kScriptLanguageEnglish = 9;
constexpr int kScriptLanguageFarsi = 41;

struct ScriptAnalysis {
    static constexpr std::uint16_t kScriptMask = 0x03FF;
    static constexpr std::uint16_t kRtl = 0x0400;
    static constexpr std::uint16_t kLayoutRtl = 0x0800;
    static constexpr std::uint16_t kLinkBefore = 0x1000;
    static constexpr std::uint16_t kLinkAfter = 0x2000;
    static constexpr std::uint16_t kLogicalOrder = 0x4000;
    static constexpr std::uint16_t kNoGlyphIndex = 0x8000;
    // Keeps only the flag bits: the script becomes undefined.
    static constexpr std::uint16_t kFlagsMask = 0xFC00;

    std::uint16_t flags = 0;
    ScriptState state;

    int script() const { return flags & kScriptMask; }
    void setScript(int script) {
        flags = static_cast<std::uint16_t>((flags & ~kScriptMask) | (script & kScriptMask));
    }
    bool rtl() const { return flags & kRtl; }
    bool layoutRtl() const { return flags & kLayoutRtl; }
    bool logicalOrder() const { return flags & kLogicalOrder; }
    bool noGlyphIndex() const { return flags & kNoGlyphIndex; }
    // Glyphs run right to left in the glyph array only for a right-to-left
    // item shaped in logical order.
    bool glyphsReversed() const { return rtl() && logicalOrder(); }

    std::uint32_t packed() const { return flags | (std::uint32_t{state.bits} << 16); }
    static ScriptAnalysis fromPacked(std::uint32_t word) {
        return {static_cast<std::uint16_t>(word & 0xFFFF), {static_cast<std::uint16_t>(word >> 16)}};
    }
    bool operator==(const ScriptAnalysis&) const = default;
};

// One item of an itemisation: where it starts and how it is analysed. The
// list ends with an extra item whose start is the text's length.
struct ScriptItem {
    int charPos = 0;
    ScriptAnalysis analysis;
};

}  // namespace vlm
