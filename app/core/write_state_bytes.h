#pragma once
// The write-state bytes of read-write entries in the open write-state file.
// Entries replaced together get their bytes in one write and one flush: a
// group is marked, and unmarked, whole, so that a restore never brings back
// part of a group that was written completely.
#include "app/core/ccrc.h"
#include "app/core/filea.h"
#include "app/core/safe_write.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace vlm {

template <typename Entries>
void setWriteStateBytes(CFileA& stateFile, const Entries& entries, bool writing) {
    if (!stateFile.IsOpen()) return;
    std::array<std::uint8_t, Ccrc::kReadWriteEntryCount> bytes{};
    int first = Ccrc::kReadWriteEntryCount, last = -1;
    for (const int entry : entries) {
        const int k = entry - Ccrc::kFirstReadWriteEntry;
        if (k < 0 || k >= Ccrc::kReadWriteEntryCount) continue;
        first = std::min(first, k);
        last = std::max(last, k);
    }
    if (last < 0) return;
    // The bytes between the group's own keep their values (another file's
    // interrupted write may still be marked there).
    const auto span = static_cast<std::uint32_t>(last - first + 1);
    stateFile.ReadAt(static_cast<std::uint64_t>(first), bytes.data() + first, span);
    for (const int entry : entries) {
        const int k = entry - Ccrc::kFirstReadWriteEntry;
        if (k >= 0 && k < Ccrc::kReadWriteEntryCount) bytes[static_cast<std::size_t>(k)] = writing ? 1 : 0;
    }
    stateFile.Seek(first, CFileA::begin);
    stateFile.Write(bytes.data() + first, span);
    stateFile.Flush();
    rewriteStep(writing ? "state set" : "state cleared");
}

inline void setWriteStateBytes(CFileA& stateFile, std::initializer_list<int> entries, bool writing) {
    setWriteStateBytes<std::initializer_list<int>>(stateFile, entries, writing);
}

}  // namespace vlm
