#pragma once
// The share of the free disk space the stored word results may use, as the
// disk-use page computes it: whole hundreds of megabytes free times the
// percentage, in units of 1,000,000 bytes.
#include <cstdint>

namespace vlm::options {

std::uint64_t archiveQuotaMB(std::uint64_t freeBytes, int percent);

}  // namespace vlm::options
