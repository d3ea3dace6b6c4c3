#pragma once
// The write-state bytes of read-write entries in the open write-state file.
// Entries replaced together get their bytes in one go and one flush: each
// byte is on the disk before any of the files is touched, at the cost of a
// single flush instead of one per entry.
#include "app/core/ccrc.h"
#include "app/core/filea.h"
#include "app/core/safe_write.h"

#include <cstdint>
#include <initializer_list>

namespace vlm {

template <typename Entries>
void setWriteStateBytes(CFileA& stateFile, const Entries& entries, bool writing) {
    if (!stateFile.IsOpen()) return;
    const std::uint8_t b = writing ? 1 : 0;
    bool written = false;
    for (const int entry : entries) {
        const int k = entry - Ccrc::kFirstReadWriteEntry;
        if (k < 0 || k >= Ccrc::kReadWriteEntryCount) continue;
        stateFile.Seek(k, CFileA::begin);
        stateFile.Write(&b, 1);
        written = true;
    }
    if (!written) return;
    stateFile.Flush();
    rewriteStep(writing ? "state set" : "state cleared");
}

inline void setWriteStateBytes(CFileA& stateFile, std::initializer_list<int> entries, bool writing) {
    setWriteStateBytes<std::initializer_list<int>>(stateFile, entries, writing);
}

}  // namespace vlm
