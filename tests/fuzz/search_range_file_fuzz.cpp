// The search range file as the user's folder may hold it.
#include "search/core/search_range_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vlm::search::SearchRangeState s;
    if (vlm::search::parseSearchRangeFile(bytes, s) == vlm::search::SearchRangeParse::Read &&
        vlm::search::searchRangeFileBytes(s) != bytes)
        std::abort();
    return 0;
}
