#pragma once
// What a key types in the current typing language, through the program's
// own keyboard maps rather than the system's layout.
#include <QString>

#include <cstdint>

// One character, or two for the lam-alef key; empty when the key types nothing.
QString TypedText(std::uint16_t virtualKey, bool shift);
