/*
 * Writes and reads the settings as a flat little-endian run: the fixed u32 fields, the find text's
 * unit count and its UTF-16 units, then one byte per message flag. visitFixed is the single field
 * list both directions walk, so adding or moving a field there changes the layout for writer and
 * reader alike.
 */
#include "frame/core/bar_settings_file.h"

#include "platform/le_bytes.h"

namespace vlm::frame {
namespace {

// The 28 fixed u32 fields in file order; writer and reader share the list.
template <typename Settings, typename Visit>
void visitFixed(Settings& s, Visit&& v) {
    for (auto& flag : s.m_bToolBarVisible) v(flag);
    v(s.m_bToolBarTips);
    v(s.m_nToolBarIconSize);
    v(s.SearchOptionBenEbn);
    v(s.SearchOptionIgnoreDigits);
    v(s.SearchOptionDiacritics);
    v(s.g_bFindKashida);
    v(s.g_bFindDiacritics);
    v(s.g_bFindAlefHamza);
    v(s.g_bFindCase);
    v(s.g_bFindWholeWords);
    v(s.g_bFindControlChars);
    v(s.g_bFindAllWords);
    v(s.g_nFindMatch);
    v(s.g_nFindInclude);
    v(s.g_nFindIncludeData);
    v(s.g_nFindCaller);
    v(s.g_nFindCallerContext);
    v(s.g_nFindCommand);
}

}  // namespace

std::string barSettingsBytes(const BarSettings& s) {
    std::string b;
    b.reserve(kBarSettingsFixedSize + 2 * s.g_awFindText.size() + s.MessageShowFlags.size());
    visitFixed(s, [&](std::uint32_t v) { appendU32(b, v); });
    // The 27 fixed fields take 108 bytes, so this count fills the last four of the 112 fixed
    // bytes.
    appendU32(b, static_cast<std::uint32_t>(s.g_awFindText.size()));
    for (const char16_t c : s.g_awFindText) appendU16(b, c);
    for (const std::uint8_t flag : s.MessageShowFlags) appendU8(b, flag);
    return b;
}

BarSettingsParse parseBarSettings(const std::string& b, BarSettings& s) {
    if (b.size() < kBarSettingsFixedSize) return BarSettingsParse::Damaged;
    // The text length is read and checked before anything is written into s, so a damaged file
    // leaves s as it was.
    const std::uint64_t textUnits = LeReader(b, kBarSettingsFixedSize - 4).u32();
    // Widened to 64 bits so doubling cannot overflow: a 120-byte file with length 4 needs 8 bytes
    // after the 112 and passes, while length 5 fails.
    if (textUnits * 2 > b.size() - kBarSettingsFixedSize) return BarSettingsParse::Damaged;

    LeReader fields(b);
    visitFixed(s, [&](std::uint32_t& v) { v = fields.u32(); });
    fields.skip(4);  // the text length, read above
    s.g_awFindText.clear();
    s.g_awFindText.reserve(static_cast<std::size_t>(textUnits));
    for (std::uint64_t i = 0; i < textUnits; ++i) s.g_awFindText.push_back(static_cast<char16_t>(fields.u16()));
    std::size_t at = fields.position();
    for (std::size_t i = 0; i < s.MessageShowFlags.size() && at < b.size(); ++i, ++at)
        s.MessageShowFlags[i] = static_cast<std::uint8_t>(b[at]);
    return BarSettingsParse::Read;
}

}  // namespace vlm::frame
