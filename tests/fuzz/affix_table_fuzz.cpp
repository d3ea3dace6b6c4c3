// The affix table (entry 43) as the library may hold it.
#include "search/core/affix_table_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (const auto table = vlm::search::parseAffixTable(bytes))
        if (table->width == 0 || (table->prefixes.size() + table->suffixes.size()) * table->width > size) std::abort();
    return 0;
}
