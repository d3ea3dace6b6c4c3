#pragma once
// The tree node file and the tree state file: little-endian, no header.
//   node file:  i32 count; per node char[key length] key, i32 level, i32 kind,
//               i32 text length, text bytes
//   state file: i32 focused row, i32 n, n x i32 selected rows, then i32
//               expanded rows up to the end of the file
// Readers refuse any count, level or length that does not fit the file: they
// answer the file (as the caller names it) and why, or nothing when read.
#include "app/core/damaged_file.h"
#include "app/core/tree_node.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vlm {

constexpr int kTreeKeyLength = 29;

std::optional<DamagedFile> ReadTreeNodes(const std::string& bytes, int keyLength, std::vector<_Memhold>& nodes,
                                         const std::string& file);
std::string WriteTreeNodes(const std::vector<_Memhold>& nodes, int keyLength);

struct TreeState {
    std::int32_t focusedRow = 0;
    std::vector<std::int32_t> selectedRows;
    std::vector<std::int32_t> expandedRows;
};

// A state holds a few numbers per row of a tree; a file larger than any
// tree's state is damaged and is refused before it is read.
inline constexpr std::uint64_t kLargestTreeState = 64u << 20;
inline constexpr const char* kTreeStateTooLarge = "it is larger than any tree's state";

std::optional<DamagedFile> ReadTreeState(const std::string& bytes, TreeState& state, const std::string& file);
std::string WriteTreeState(const TreeState& state);

// The pre-order rules: node 0 at level 1, every level at least 1 and at most
// one deeper than the node before it.
bool TreeNodesConsistent(const std::vector<_Memhold>& nodes, std::string* error = nullptr);

}  // namespace vlm
