/*
 * Reads and writes the book-group file: a u16 count, a table of u16 offsets, then the names laid
 * end to end. Output from WriteGroupFile parses back with ReadGroupFile. The reader builds every
 * name before it assigns names, so any refusal keeps the caller's list.
 */
#include "app/core/group_file.h"

#include "platform/le_bytes.h"

namespace vlm {

std::optional<DamagedFile> ReadGroupFile(std::string_view b, std::vector<std::string>& names,
                                         const std::string& file) {
    const auto refuse = [&file](const char* why) { return DamagedFile{file, why}; };
    if (b.size() < 2) return refuse("the file is shorter than its count");
    const std::size_t n = vlm::LeReader(b, 0).u16();
    const std::size_t table = 2 + 2 * n;
    if (b.size() < table) return refuse("the offsets run past the end of the file");
    std::vector<std::string> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t from = vlm::LeReader(b, 2 + 2 * i).u16();
        // The last name has no following offset, so it runs to the end of the bytes. For names
        // "ab" and "c" the file is count 2, offsets 6 and 8, nine bytes in all, and the second
        // name is bytes 8 to 9.
        const std::size_t to = i + 1 < n ? vlm::LeReader(b, 2 + 2 * (i + 1)).u16() : b.size();
        if (from < table) return refuse("a name starts inside the offset table");
        if (to < from || to > b.size()) return refuse("a name runs backwards or past the end of the file");
        out.emplace_back(b.substr(from, to - from));
    }
    names = std::move(out);
    return std::nullopt;
}

std::string WriteGroupFile(const std::vector<std::string>& names) {
    std::string b;
    appendU16(b, static_cast<std::uint16_t>(names.size()));
    // The first name starts right after the count and the offset table, 2 + 2 x n bytes in.
    std::size_t at = 2 + 2 * names.size();
    for (const auto& name : names) {
        appendU16(b, static_cast<std::uint16_t>(at));
        at += name.size();
    }
    for (const auto& name : names) b += name;
    return b;
}

}  // namespace vlm
