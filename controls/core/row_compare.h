#pragma once
// The order of a sorted report list: numbers by value, other texts without
// regard to case. Type-ahead and find walk sorted rows with the same order.
#include <string_view>

namespace vlm::controls {

// <0, 0, >0 as a sorts before, with or after b. Both texts non-zero numbers:
// by value; otherwise ASCII case-insensitive. Texts are read as a 1024-byte
// buffer holds them (first 1023 characters).
int CompareRows(std::string_view a, std::string_view b);

// True when text begins with prefix (case as stored).
bool beginsWith(std::string_view text, std::string_view prefix);

// True when text begins with prefix, Latin letters of either case alike:
// what a typed key finds, whether the row's title begins with a capital or not.
bool beginsWithAnyCase(std::string_view text, std::string_view prefix);

}  // namespace vlm::controls
