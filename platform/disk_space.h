#pragma once
// Free space of the file system that holds a folder.
#include <cstdint>
#include <string>

namespace vlm {

// Bytes available to this user on the file system of folder; 0 when it cannot be read.
std::uint64_t freeBytes(const std::string& folder);

}  // namespace vlm
