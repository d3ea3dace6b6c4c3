#include "app/core/status_file.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StatusValues v;
    if (parseStatusFile(std::string(reinterpret_cast<const char*>(data), size), v) == StatusParse::Ok)
        serialiseStatusFile(v);
    return 0;
}
