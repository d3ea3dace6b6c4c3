#pragma once
// The help window's found topics: the index rows whose plain-text range holds
// a hit, and their file (u32 count, then count x u32 index rows).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vlm::options {

// Appends every row of indexKeys whose plain range (s, e] holds position and
// that is not yet in found.
void AddFoundTopicAt(const std::vector<std::string>& indexKeys, int position, std::vector<std::uint32_t>& found);

std::string FoundTopicsBytes(const std::vector<std::uint32_t>& found);
// Nothing for a file whose count does not match its size.
std::optional<std::vector<std::uint32_t>> ReadFoundTopics(const std::string& bytes);

}  // namespace vlm::options
