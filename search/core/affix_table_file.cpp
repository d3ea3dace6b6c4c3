/*
 * Turns the affix table's bytes into lists of prefixes and suffixes: the 9-byte header gives the
 * entry width and the two start offsets, and entries of that width are cut from each range.
 */
#include "search/core/affix_table_file.h"

#include "platform/bounded_read.h"
#include "search/core/word_list_file.h"

namespace vlm::search {
namespace {

std::uint32_t u32At(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    // Little-endian: the bytes 01 02 00 00 read as 0x0201, that is 513.
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

std::vector<std::string> entries(std::string_view b, std::size_t from, std::size_t to, std::size_t width) {
    std::vector<std::string> out;
    // A trailing run shorter than width is dropped: width 4 over a 10-byte range gives two
    // entries.
    for (std::size_t at = from; at + width <= to; at += width) out.push_back(wordField(b.data() + at, width));
    return out;
}

}  // namespace

std::optional<AffixTable> parseAffixTable(std::string_view b) {
    if (b.size() < kAffixTableHeader) return std::nullopt;
    const std::size_t n = static_cast<unsigned char>(b[0]);
    const std::size_t a = u32At(b, 1), s = u32At(b, 5);
    // The entries are read from the header on, so the prefixes must start there.
    if (n == 0 || a != kAffixTableHeader || s < a || s > b.size()) return std::nullopt;
    return AffixTable{entries(b, a, s, n), entries(b, s, b.size(), n), n};
}

std::optional<AffixTable> readAffixTable(const std::string& path) {
    const auto bytes = readWholeFile(path);
    if (!bytes) return std::nullopt;
    return parseAffixTable(*bytes);
}

}  // namespace vlm::search
