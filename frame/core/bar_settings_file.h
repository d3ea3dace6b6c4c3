#pragma once
// The tool-bar and search settings file (data-file entry 99): the tool-bar
// switches, the search and find options, the find text and, with no count of
// their own, the show bytes of the numbered messages. Little-endian, no header.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vlm::frame {

inline constexpr std::size_t kToolBarCount = 9;  // Study, Search, Card, Scientism Tools, Window, Options, Help, My Library, Pictures
inline constexpr std::size_t kBarSettingsFixedSize = 112;  // everything before the find text

struct BarSettings {
    std::array<std::uint32_t, kToolBarCount> m_bToolBarVisible{1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::uint32_t m_bToolBarTips = 1;
    std::uint32_t m_nToolBarIconSize = 1;  // 0..3: 16, 24, 32, 48 pixels
    std::uint32_t SearchOptionBenEbn = 1;
    std::uint32_t SearchOptionIgnoreDigits = 1;
    std::uint32_t SearchOptionDiacritics = 1;
    std::uint32_t g_bFindKashida = 0;
    std::uint32_t g_bFindDiacritics = 0;
    std::uint32_t g_bFindAlefHamza = 0;
    std::uint32_t g_bFindCase = 0;
    std::uint32_t g_bFindWholeWords = 0;
    std::uint32_t g_bFindControlChars = 0;
    std::uint32_t g_bFindAllWords = 0;
    std::uint32_t g_nFindMatch = 0;
    std::uint32_t g_nFindInclude = 0;
    std::uint32_t g_nFindIncludeData = 0;
    std::uint32_t g_nFindCaller = 0;
    std::uint32_t g_nFindCallerContext = 0;
    std::uint32_t g_nFindCommand = 2010;
    std::u16string g_awFindText;
    // One byte per message of the current catalogue; the file stores no count.
    std::vector<std::uint8_t> MessageShowFlags;

    bool operator==(const BarSettings&) const = default;
};

std::string barSettingsBytes(const BarSettings& s);

enum class BarSettingsParse { Read, Damaged };

// Reads the file over s. The message show bytes are read for as many
// messages as s.MessageShowFlags already holds: a shorter file leaves the
// later ones as they are, a longer one has its extra bytes ignored. A file
// that ends before the find text does, or whose text length runs past its
// end, is damaged and changes nothing.
BarSettingsParse parseBarSettings(const std::string& bytes, BarSettings& s);

}  // namespace vlm::frame
