#pragma once
// The library's signature tables: entry 60 (full-check signatures of entries
// 1-59 and 61-83, plain) and entry 0 (quick-check signatures of every library
// file, itself included, scrambled). Signs the files as they are on disk, so
// it runs after every other library file has been written.
#include <string>

namespace vlm::builder {

void writeSignatureTables(const std::string& folder);

}  // namespace vlm::builder
