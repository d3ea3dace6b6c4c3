#pragma once
// ImageMagick's set-up for the kit, done once before the first picture:
// only the coders of the picture types, no external delegate programs, no
// indirect reads ("@file"), and size limits that a hostile file cannot pass.
#include <cstdint>

namespace vlm::image {

// The largest side and the most pixels a picture may have.
inline constexpr std::uint32_t kMaxSide = 16384;
inline constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;

// Thread-safe; later calls do nothing. False when the policy was refused
// (the kit then decodes nothing).
bool EnsureImageKit();

}  // namespace vlm::image
