#pragma once
// Free bytes the import needs for T bytes of books (texts and archives): on
// the coding folder's drive while the collection is made, and on the
// personal collection's drive once it is installed. The check page and the
// collection page ask the same.
#include <cstdint>

namespace vlm::import {

std::uint64_t CodingSpaceNeeded(std::uint64_t total);
std::uint64_t CollectionSpaceNeeded(std::uint64_t total);

}  // namespace vlm::import
