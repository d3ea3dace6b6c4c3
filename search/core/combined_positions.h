#pragma once
// The combined position space: library and personal unit blocks interleave
// (library block 0, personal block 0, library block 1, ...). Block ends are
// exclusive, so a position at the first character of a block belongs to that
// block: the first character of the library's footnotes stays a library
// position and never lands on the first personal book.
#include <array>
#include <cstdint>

namespace vlm::search {

struct CombinedLayout {
    std::array<std::uint64_t, 3> library{};   // A0 <= A1 <= A2
    std::array<std::uint64_t, 3> personal{};  // B0 <= B1 <= B2
    bool hasPersonal = false;

    static int blockOf(const std::array<std::uint64_t, 3>& ends, std::uint64_t x) {
        return x < ends[0] ? 0 : x < ends[1] ? 1 : 2;
    }
    int libraryBlock(std::uint64_t x) const { return blockOf(library, x); }
    int personalBlock(std::uint64_t x) const { return blockOf(personal, x); }

    std::uint64_t fromLibrary(std::uint64_t x) const {
        if (!hasPersonal) return x;
        switch (libraryBlock(x)) {
        case 0: return x;
        case 1: return x + personal[0];
        default: return x + personal[1];
        }
    }
    std::uint64_t fromPersonal(std::uint64_t x) const {
        switch (personalBlock(x)) {
        case 0: return x + library[0];
        case 1: return x + library[1];
        default: return x + library[2];
        }
    }
};

}  // namespace vlm::search
