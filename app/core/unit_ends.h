#pragma once
// The units a search result or a search range names: the records of the
// joined book offsets, each ending where its running decoded length ends.
#include "app/core/book_offsets.h"

#include <cstdint>
#include <vector>

namespace vlm {

std::vector<std::uint64_t> unitEnds(const JoinedBookOffsets& units);

}  // namespace vlm
