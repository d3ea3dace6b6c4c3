// Tree node and state files: whatever the bytes, the readers either refuse
// them or give back a tree that writes the same bytes again.
#include "app/core/tree_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<_Memhold> nodes;
    if (!vlm::ReadTreeNodes(bytes, vlm::kTreeKeyLength, nodes, "fuzz") && !bytes.empty()) {
        // Keys lose only their zero padding, which the writer puts back.
        if (vlm::WriteTreeNodes(nodes, vlm::kTreeKeyLength) != bytes) std::abort();
    }
    vlm::TreeState state;
    if (!vlm::ReadTreeState(bytes, state, "fuzz") && !bytes.empty()) {
        if (vlm::WriteTreeState(state) != bytes) std::abort();
    }
    return 0;
}
