#include "search/core/archive_limit.h"

#include "app/core/settings_file.h"
#include "platform/bounded_read.h"
#include "platform/disk_space.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vlm::search {

std::uint64_t searchArchiveLimit(std::uint64_t limitMB, std::uint32_t freePercent, std::uint64_t freeBytes) {
    // q counts units of 100 MB and the limit units of 1 MB: q x percent is the
    // share of the free space in MB, which may exceed a small saved limit,
    // so the rule only ever lowers the limit.
    const std::uint64_t q = freeBytes / 100000000ull;
    return q < limitMB ? std::min(limitMB, q * freePercent) : limitMB;
}

std::uint64_t archiveLimitFromSettings(const std::string& settingsPath, const std::string& cacheFolder) {
    const std::uint64_t free = vlm::freeBytes(cacheFolder);
    SettingsValues settings;
    settings.archiveQuota = free / 100000000ull * 20ull;
    // As the settings reader: no settings file is larger than its layout records allow.
    std::string bytes;
    if (readFileBounded(settingsPath, 64u << 20, bytes) == BoundedRead::Read) {
        SettingsValues saved;
        // A file that ends before the quota fields keeps the defaults for them.
        const auto read = parseSettings(bytes, saved);
        if (read.state == SettingsParse::Complete) settings = saved;
    }
    const std::uint32_t percent =
        settings.archiveShare >= 1 && settings.archiveShare <= 100 ? static_cast<std::uint32_t>(settings.archiveShare) : 20u;
    return searchArchiveLimit(settings.archiveQuota, percent, free);
}

}  // namespace vlm::search
