#pragma once
// Free space of the file system that holds a folder.
#include <cstdint>
#include <string>

namespace vlm {

// Bytes available to this user on the file system of folder; 0 when it cannot be read.
std::uint64_t freeBytes(const std::string& folder);
// False when the free space cannot be read.
bool readFreeBytes(const std::string& folder, std::uint64_t& bytes);

}  // namespace vlm
