/*
 * Feeds the bytes to the status file reader and, when it reports Ok, serialises the values back.
 */
#include "app/core/status_file.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vlm::StatusValues v;
    if (vlm::parseStatusFile(std::string(reinterpret_cast<const char*>(data), size), v) == vlm::StatusParse::Ok)
        vlm::serialiseStatusFile(v);
    return 0;
}
