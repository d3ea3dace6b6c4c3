// The search range file as the user's folder may hold it.
#include "search/core/search_range_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vlm::frame::SearchRangeState s;
    if (vlm::frame::parseSearchRangeFile(bytes, s) == vlm::frame::SearchRangeParse::Read &&
        vlm::frame::searchRangeFileBytes(s) != bytes)
        std::abort();
    return 0;
}
