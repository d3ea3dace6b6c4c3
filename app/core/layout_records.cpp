/*
 * Hands out the saved layout records in sequence from one offset into the saved tail. Once a
 * record runs short or is not a placement, the reader stays exhausted until the next load, so
 * every later window gets nothing.
 */
#include "app/core/layout_records.h"

#include "platform/le_bytes.h"

namespace vlm {

void LayoutRecords::load(std::string tail) {
    saved_ = std::move(tail);
    next_ = 0;
    exhausted_ = saved_.empty();
    handingOut_ = true;
}

void LayoutRecords::endHandingOut() {
    saved_.clear();
    next_ = 0;
    exhausted_ = true;
    handingOut_ = false;
}

bool LayoutRecords::take(std::size_t n) {
    // Checks the room left without advancing. With 44 bytes left there is one placement, and a
    // splitter request after it then fails.
    if (exhausted_ || saved_.size() - next_ < n) {
        exhausted_ = true;
        return false;
    }
    return true;
}

std::optional<WindowPlacement> LayoutRecords::nextPlacement() {
    if (!take(WindowPlacement::kSize)) return std::nullopt;
    const WindowPlacement p = WindowPlacement::parse(saved_, next_);
    next_ += WindowPlacement::kSize;
    // A record that is not a placement means the tail no longer matches the windows.
    if (p.length != WindowPlacement::kSize) {
        exhausted_ = true;
        return std::nullopt;
    }
    return p;
}

std::optional<std::int32_t> LayoutRecords::nextSplitter() {
    if (!take(4)) return std::nullopt;
    // Stored unsigned and returned signed: 0xFFFFFFFF comes back as -1.
    const auto v = static_cast<std::int32_t>(vlm::LeReader(saved_, next_).u32());
    next_ += 4;
    return v;
}

}  // namespace vlm
