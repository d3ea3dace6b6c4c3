#pragma once
// The lines of a UTF-8 source of the builder: a byte-order mark at its start
// is skipped and a carriage return at a line's end dropped, so files saved
// by any editor read the same.
#include <string>
#include <vector>

namespace vlm::builder {

// Throws std::runtime_error when the file cannot be read.
std::vector<std::string> readSourceLines(const std::string& path);

}  // namespace vlm::builder
