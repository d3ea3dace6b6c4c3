/*
 * Lists each joined book-offset record's running decoded length, in record order, as the end of
 * that unit.
 */
#include "app/core/unit_ends.h"

namespace vlm {

std::vector<std::uint64_t> unitEnds(const JoinedBookOffsets& units) {
    std::vector<std::uint64_t> ends;
    ends.reserve(units.g_aAllBookInf.size());
    for (const _AllBookInf& unit : units.g_aAllBookInf) ends.push_back(unit.running);
    return ends;
}

}  // namespace vlm
