#include "frame/core/tag_file.h"

#include "app/core/le_bytes.h"

#include <tuple>

namespace vlm::frame {
namespace {

TagHead readHead(std::string_view b, std::size_t at) {
    TagHead h;
    LeReader fields(b, at);
    h.active = fields.u8();
    h.unused1 = {fields.u8(), fields.u8()};
    h.count = fields.u32();
    for (auto& unused : h.unused2) unused = fields.u8();
    return h;
}

AllTagInFile readOccurrence(std::string_view b, std::size_t at) {
    AllTagInFile r;
    LeReader fields(b, at);
    r.first = fields.u64();
    r.last = fields.u64();
    r.tag = fields.u16();
    r.unit = fields.u32();
    r.unused = fields.u8();
    return r;
}

TagReadResult refuse(std::string why) { return {false, std::move(why)}; }

// Heads from 'at', then the occurrences to the end; checks them together.
TagReadResult readTables(std::string_view b, std::size_t at, std::uint16_t tags, std::uint32_t units,
                         std::vector<TagHead>& heads, std::vector<AllTagInFile>& occurrences) {
    const std::size_t headBytes = std::size_t{tags} * TagHead::kSize;
    if (at > b.size() || b.size() - at < headBytes) return refuse("the tag heads run past the end of the file");
    std::vector<TagHead> h;
    h.reserve(tags);
    for (std::size_t i = 0; i < tags; ++i) h.push_back(readHead(b, at + i * TagHead::kSize));
    at += headBytes;
    const std::size_t n = (b.size() - at) / AllTagInFile::kSize;
    std::vector<AllTagInFile> o;
    o.reserve(n);
    std::uint64_t total = 0;
    for (const auto& head : h) total += head.count;
    if (total != n) return refuse("the tag counts do not add up to the occurrence records");
    for (std::size_t i = 0; i < n; ++i) {
        const AllTagInFile r = readOccurrence(b, at + i * AllTagInFile::kSize);
        if (r.tag >= tags) return refuse("an occurrence names a tag outside the file");
        if (!o.empty() && r.tag < o.back().tag) return refuse("the occurrences are not in tag order");
        if (units && r.unit >= units) return refuse("an occurrence lies outside the books");
        if (r.first > r.last) return refuse("an occurrence ends before it starts");
        o.push_back(r);
    }
    heads = std::move(h);
    occurrences = std::move(o);
    return {true, {}};
}

}  // namespace

TagReadResult ReadTagFile(std::string_view b, std::uint32_t units, TagFileContents& out) {
    if (b.size() < 4) return refuse("the file is shorter than its header");
    LeReader head(b);
    const std::uint16_t tags = head.u16();
    const std::uint16_t width = head.u16();
    const std::size_t nameBytes = std::size_t{tags} * width;
    if (b.size() - 4 < nameBytes) return refuse("the tag names run past the end of the file");
    TagFileContents c;
    c.nameWidth = width;
    c.names.reserve(tags);
    for (std::size_t i = 0; i < tags; ++i) c.names.emplace_back(b.substr(4 + i * width, width));
    const TagReadResult r = readTables(b, 4 + nameBytes, tags, units, c.heads, c.occurrences);
    if (!r.ok) return r;
    out = std::move(c);
    return r;
}

TagReadResult ReadPersonalTagFile(std::string_view b, std::uint16_t tags, std::uint16_t nameWidth,
                                  std::uint32_t units, std::vector<TagHead>& heads,
                                  std::vector<AllTagInFile>& occurrences) {
    if (b.empty()) {
        heads.clear();
        occurrences.clear();
        return {true, {}};
    }
    return readTables(b, 4 + std::size_t{tags} * nameWidth, tags, units, heads, occurrences);
}

std::uint64_t TagHeadsEnd(std::uint16_t tags, std::uint16_t nameWidth) {
    return 4 + std::uint64_t{tags} * nameWidth + std::uint64_t{tags} * TagHead::kSize;
}

std::uint64_t TagFileLimit(std::string_view start, std::uint16_t tags, std::uint16_t nameWidth) {
    const std::uint64_t headsEnd = TagHeadsEnd(tags, nameWidth);
    std::uint64_t records = 0;
    for (std::uint64_t at = headsEnd - std::uint64_t{tags} * TagHead::kSize; at + TagHead::kSize <= headsEnd &&
                                                                             at + TagHead::kSize <= start.size();
         at += TagHead::kSize)
        records += readHead(start, static_cast<std::size_t>(at)).count;
    return headsEnd + records * AllTagInFile::kSize + AllTagInFile::kSize - 1;
}

std::string WriteTagFile(const TagFileContents& c) {
    std::string b;
    appendU16(b, static_cast<std::uint16_t>(c.names.size()));
    appendU16(b, c.nameWidth);
    for (const auto& name : c.names) {
        std::string padded = name.substr(0, c.nameWidth);
        padded.resize(c.nameWidth, '\0');
        b += padded;
    }
    for (const auto& h : c.heads) {
        appendU8(b, h.active);
        for (auto v : h.unused1) appendU8(b, v);
        appendU32(b, h.count);
        for (auto v : h.unused2) appendU8(b, v);
    }
    for (const auto& r : c.occurrences) {
        appendU64(b, r.first);
        appendU64(b, r.last);
        appendU16(b, r.tag);
        appendU32(b, r.unit);
        appendU8(b, r.unused);
    }
    return b;
}

bool CompareAllTagInFile(const AllTagInFile& a, const AllTagInFile& b) {
    return std::tie(a.tag, a.first, a.last) < std::tie(b.tag, b.first, b.last);
}

}  // namespace vlm::frame
