/*
 * Gives the quota: 350,000,000 free bytes at 10 percent yields 30, and a percent of zero or less
 * yields 0.
 */
#include "options/core/archive_quota.h"

namespace vlm::options {

std::uint64_t archiveQuotaMB(std::uint64_t freeBytes, int percent) {
    if (percent <= 0) return 0;
    return freeBytes / 100000000ull * static_cast<std::uint64_t>(percent);
}

}  // namespace vlm::options
