#pragma once
// What the backup dialog shows of a search-result backup before it is
// restored: the statements of the search it holds.
#include <string>
#include <vector>

namespace vlm::search {

// The statements of the result archive at path; none when it cannot be read.
std::vector<std::string> resultPreview(const std::string& archive);

}  // namespace vlm::search
