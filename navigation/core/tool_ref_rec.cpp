#include "navigation/core/tool_ref_rec.h"

#include "platform/le_bytes.h"

namespace vlm::nav {

ToolRefRec parseToolRefRec(std::string_view b) {
    LeReader fields(b);
    const auto i32 = [&fields] { return static_cast<std::int32_t>(fields.u32()); };
    // Braced initialisers run in order, so the fields are read as they lie.
    return {i32(), i32(), i32(), i32(), fields.u8()};
}

void appendToolRefRec(std::string& out, const ToolRefRec& r) {
    appendU32(out, static_cast<std::uint32_t>(r.key));
    appendU32(out, static_cast<std::uint32_t>(r.book));
    appendU32(out, static_cast<std::uint32_t>(r.start));
    appendU32(out, static_cast<std::uint32_t>(r.end));
    appendU8(out, r.part);
}

}  // namespace vlm::nav
