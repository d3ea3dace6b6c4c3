#include "app/core/group_file.h"

#include "app/core/le_bytes.h"

namespace vlm {

GroupReadResult ReadGroupFile(std::string_view b, std::vector<std::string>& names) {
    if (b.size() < 2) return {false, "the file is shorter than its count"};
    const std::size_t n = readU16(b, 0);
    const std::size_t table = 2 + 2 * n;
    if (b.size() < table) return {false, "the offsets run past the end of the file"};
    std::vector<std::string> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t from = readU16(b, 2 + 2 * i);
        const std::size_t to = i + 1 < n ? readU16(b, 2 + 2 * (i + 1)) : b.size();
        if (from < table) return {false, "a name starts inside the offset table"};
        if (to < from || to > b.size()) return {false, "a name runs backwards or past the end of the file"};
        out.emplace_back(b.substr(from, to - from));
    }
    names = std::move(out);
    return {true, {}};
}

std::string WriteGroupFile(const std::vector<std::string>& names) {
    std::string b;
    appendU16(b, static_cast<std::uint16_t>(names.size()));
    std::size_t at = 2 + 2 * names.size();
    for (const auto& name : names) {
        appendU16(b, static_cast<std::uint16_t>(at));
        at += name.size();
    }
    for (const auto& name : names) b += name;
    return b;
}

}  // namespace vlm
