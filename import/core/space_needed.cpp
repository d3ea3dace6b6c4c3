/*
 * Gives the free bytes to ask for from a book total: a step table below 500,000,000 bytes, then a
 * fixed multiple.
 */
#include "import/core/space_needed.h"

namespace vlm::import {

std::uint64_t CodingSpaceNeeded(std::uint64_t t) {
    if (t < 30'000'000) return 125'000'000;
    if (t < 50'000'000) return 205'000'000;
    if (t < 100'000'000) return 370'000'000;
    if (t < 150'000'000) return 540'000'000;
    if (t < 200'000'000) return 700'000'000;
    if (t < 500'000'000) return 1'650'000'000;
    // At 500,000,000 this gives 1,650,000,000, the same as the last step, so the need never drops
    // there; 600,000,000 needs 1,980,000,000.
    return t * 33 / 10;
}

std::uint64_t CollectionSpaceNeeded(std::uint64_t t) {
    if (t < 30'000'000) return 90'000'000;
    if (t < 50'000'000) return 130'000'000;
    if (t < 100'000'000) return 230'000'000;
    if (t < 150'000'000) return 330'000'000;
    if (t < 200'000'000) return 440'000'000;
    if (t < 500'000'000) return 1'050'000'000;
    // This matches the last step's 1,050,000,000 at 500,000,000; 600,000,000 needs 1,260,000,000.
    return t * 21 / 10;
}

}  // namespace vlm::import
