#pragma once
// Whether a user file made from the library data (the search range, the last
// search result) was made from other data than this start's. Its stamp
// decides; a file without one (written before the stamps were, or put back
// from such a backup) is read by its contents: it is of other data when it
// names a unit this library does not have or a place past a unit's end.
#include "app/core/book_offsets.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CShare;

namespace vlm {

// A personal collection is installed (its signature table is there) but was
// refused at this start: its books' units are left out of the data.
bool personalCollectionRefused(const CShare& share);

// contentsOfOtherData reads the stamp-less file against the units' ends and
// answers whether it names a unit past them or a place past a unit's end;
// a file it cannot read is not its to judge (its reader names the damage).
// While a collection is refused, the missing units prove nothing, and the
// file counts as this data's.
bool userFileOfOtherData(const std::string& path, const CShare& share, const JoinedBookOffsets& units,
                         const std::function<bool(const std::vector<std::uint64_t>& unitEnds)>& contentsOfOtherData);

}  // namespace vlm
