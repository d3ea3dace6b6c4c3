// Fuzz target: the layout records after the settings fields, taken in any
// order of placements and splitter positions as windows are constructed.
#include "controls/core/layout_record_store.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the order of takes: bit set = placement.
    const std::uint8_t order = data[0];
    vlm::controls::MemoryLayoutRecords records;
    records.load(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    std::size_t taken = 0;
    for (int i = 0; i < 64; ++i) {
        if (order & (1u << (i % 8))) {
            if (auto p = records.takePlacement()) {
                if (p->length != vlm::controls::PlacementRecord::kSize) __builtin_trap();
                taken += vlm::controls::PlacementRecord::kSize;
            }
        } else if (records.takeSplitter()) {
            taken += 4;
        }
        if (taken > size - 1) __builtin_trap();
    }
    return 0;
}
