#include "app/core/window_placement.h"

#include "app/core/le_bytes.h"

WindowPlacement WindowPlacement::parse(const std::string& b, std::size_t at) {
    WindowPlacement p;
    const auto i32 = [&](std::size_t k) { return static_cast<std::int32_t>(vlm::readU32(b, at + 4 * k)); };
    p.length = vlm::readU32(b, at);
    p.flags = vlm::readU32(b, at + 4);
    p.showCmd = vlm::readU32(b, at + 8);
    p.minX = i32(3), p.minY = i32(4), p.maxX = i32(5), p.maxY = i32(6);
    p.left = i32(7), p.top = i32(8), p.right = i32(9), p.bottom = i32(10);
    return p;
}

void WindowPlacement::append(std::string& out) const {
    for (std::uint32_t v : {length, flags, showCmd}) vlm::appendU32(out, v);
    for (std::int32_t v : {minX, minY, maxX, maxY, left, top, right, bottom}) vlm::appendU32(out, static_cast<std::uint32_t>(v));
}
