#pragma once
// A whole file read only when it is no larger than its format allows: a file
// that grew past that (a damaged or hostile one of gigabytes) is refused
// before anything is read, instead of exhausting the memory.
#include <cstdint>
#include <string>

namespace vlm {

enum class BoundedRead { Read, Missing, TooLarge, Failed };
BoundedRead readFileBounded(const std::string& path, std::uint64_t maxBytes, std::string& out);

}  // namespace vlm
