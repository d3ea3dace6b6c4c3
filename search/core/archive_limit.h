#pragma once
// The disk quota a search run gives the search archive: the limit saved in
// the settings (fields 88 and 89), lowered before every search when the
// archive's drive has less free space than the limit assumes.
#include <cstdint>
#include <string>

namespace vlm::search {

// limitMB in units of 1,000,000 bytes; freePercent 1-100. When the free
// bytes / 100,000,000 are below limitMB, the limit becomes that quotient
// times freePercent, when that is lower.
std::uint64_t searchArchiveLimit(std::uint64_t limitMB, std::uint32_t freePercent, std::uint64_t freeBytes);

// The quota of the settings file at settingsPath for an archive in
// cacheFolder: its saved limit, or 20 per cent of the free space when the
// file is missing or damaged, then the rule above.
std::uint64_t archiveLimitFromSettings(const std::string& settingsPath, const std::string& cacheFolder);

}  // namespace vlm::search
