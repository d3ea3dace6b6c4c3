/*
 * Reads and writes the 44-byte window placement record as eleven little-endian 32-bit words. Both
 * directions use the same field order, so parsing append's output gives back an equal record.
 */
#include "app/core/window_placement.h"

#include "platform/le_bytes.h"

namespace vlm {

WindowPlacement WindowPlacement::parse(const std::string& b, std::size_t at) {
    WindowPlacement p;
    vlm::LeReader r(b, at);
    // The eight position fields are read unsigned and reinterpreted as signed, so negative
    // coordinates survive the round trip.
    const auto i32 = [&r] { return static_cast<std::int32_t>(r.u32()); };
    p.length = r.u32();
    p.flags = r.u32();
    p.showCmd = r.u32();
    p.minX = i32();
    p.minY = i32();
    p.maxX = i32();
    p.maxY = i32();
    p.left = i32();
    p.top = i32();
    p.right = i32();
    p.bottom = i32();
    return p;
}

void WindowPlacement::append(std::string& out) const {
    for (std::uint32_t v : {length, flags, showCmd}) vlm::appendU32(out, v);
    for (std::int32_t v : {minX, minY, maxX, maxY, left, top, right, bottom}) vlm::appendU32(out, static_cast<std::uint32_t>(v));
}

}  // namespace vlm
