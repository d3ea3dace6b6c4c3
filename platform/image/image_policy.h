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

// Ends ImageMagick before the process exits: its resources are released and
// the OpenMP worker threads its decoders started on this thread end here.
// Called after the last picture, from the thread that ran the main loop (the
// program's main, the test programs' main): the leak checker that runs at
// exit stops every thread still alive, and idle OpenMP workers spinning at
// that moment made its tracer crash. Does nothing when the kit was never set up.
void ShutdownImageKit();

}  // namespace vlm::image
