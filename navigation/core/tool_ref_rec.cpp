#include "navigation/core/tool_ref_rec.h"

#include "app/core/le_bytes.h"

namespace vlm::nav {

ToolRefRec parseToolRefRec(std::string_view b) {
    return {static_cast<std::int32_t>(readU32(b, 0)), static_cast<std::int32_t>(readU32(b, 4)),
            static_cast<std::int32_t>(readU32(b, 8)), static_cast<std::int32_t>(readU32(b, 12)),
            static_cast<std::uint8_t>(b[16])};
}

void appendToolRefRec(std::string& out, const ToolRefRec& r) {
    appendU32(out, static_cast<std::uint32_t>(r.key));
    appendU32(out, static_cast<std::uint32_t>(r.book));
    appendU32(out, static_cast<std::uint32_t>(r.start));
    appendU32(out, static_cast<std::uint32_t>(r.end));
    appendU8(out, r.part);
}

}  // namespace vlm::nav
