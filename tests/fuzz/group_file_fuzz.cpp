// The group file reader over arbitrary bytes: what it accepts writes back to
// the same names.
#include "app/core/group_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    if (vlm::ReadGroupFile(bytes, names, "fuzz")) return 0;
    std::size_t total = 0;
    for (const auto& n : names) total += n.size();
    if (total > size) std::abort();
    std::vector<std::string> again;
    if (vlm::ReadGroupFile(vlm::WriteGroupFile(names), again, "fuzz") || again != names) std::abort();
    return 0;
}
