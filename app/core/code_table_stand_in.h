#pragma once
// Letters a code table may have no code for, written as the letter it has:
// the Farsi yeh as the Arabic yeh (code page 1256 has no Farsi yeh) and the
// keheh as the kaf (for a table without the keheh). Text typed, pasted or
// given on a command line goes through this the same way the builder stores
// the books, so a typed word finds them. A keheh the table has is kept in the
// text; the search spells it as kaf (search/core/word_folding.h).
namespace vlm {

// The letter that stands in for unit, or unit itself when it has none.
constexpr char16_t codeTableStandIn(char16_t unit) {
    switch (unit) {
    case u'\u06CC': return u'\u064A';  // Farsi yeh -> yeh
    case u'\u06A9': return u'\u0643';  // keheh -> kaf
    default: return unit;
    }
}

}  // namespace vlm
