// The saved-range index and a range archive as the user's folder may hold them.
#include "search/core/saved_ranges.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vlm::search::SavedRangeIndex index;
    if (vlm::search::parseSavedRangeIndex(bytes, index) == vlm::search::SavedRangeIndexParse::Read &&
        index.entries.size() > bytes.size() / 8)
        std::abort();
    vlm::search::RangeArchive archive;
    if (vlm::search::parseRangeArchive(bytes, archive) && vlm::search::rangeArchiveBytes(archive) != bytes) std::abort();
    return 0;
}
