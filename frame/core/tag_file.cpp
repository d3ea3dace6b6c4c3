/*
 * Reads and writes the tag file: a four-byte header with the tag count and name width, fixed-width
 * names, an 11-byte head per tag, then 23-byte occurrence records to the end of the file.
 * ReadTagFile reads the header and names, then hands the rest to readTables. ReadPersonalTagFile
 * uses readTables too, with the library's count and width, and skips a name area of the same size.
 * readTables fills the caller's vectors only after every check passes, so a refused file leaves
 * them as they were. TagHeadsEnd and TagFileLimit work out, from a file's start, how long it may
 * be, and WriteTagFile emits the same layout.
 */
#include "frame/core/tag_file.h"

#include "platform/le_bytes.h"

#include <tuple>

namespace vlm::frame {
namespace {

// Offsets 0, 1–2, 3–6 (little-endian count) and 7–10 make up the 11 bytes of kSize. The caller
// must make sure at + 11 lies within b.
TagHead readHead(std::string_view b, std::size_t at) {
    TagHead h;
    h.active = static_cast<std::uint8_t>(b[at]);
    h.unused1 = {static_cast<std::uint8_t>(b[at + 1]), static_cast<std::uint8_t>(b[at + 2])};
    h.count = vlm::LeReader(b, at + 3).u32();
    for (std::size_t i = 0; i < 4; ++i) h.unused2[i] = static_cast<std::uint8_t>(b[at + 7 + i]);
    return h;
}

// Offsets 0, 8, 16, 18 and 22 make up the 23 bytes of kSize. The caller must make sure at + 23
// lies within b.
AllTagInFile readOccurrence(std::string_view b, std::size_t at) {
    AllTagInFile r;
    r.first = vlm::LeReader(b, at).u64();
    r.last = vlm::LeReader(b, at + 8).u64();
    r.tag = vlm::LeReader(b, at + 16).u16();
    r.unit = vlm::LeReader(b, at + 18).u32();
    r.unused = static_cast<std::uint8_t>(b[at + 22]);
    return r;
}

std::optional<DamagedFile> refuse(const std::string& file, std::string why) { return DamagedFile{file, std::move(why)}; }

// Heads from 'at', then the occurrences to the end; checks them together.
std::optional<DamagedFile> readTables(std::string_view b, std::size_t at, std::uint16_t tags, std::uint32_t units,
                                      std::vector<TagHead>& heads, std::vector<AllTagInFile>& occurrences,
                                      const std::string& file) {
    const std::size_t headBytes = std::size_t{tags} * TagHead::kSize;
    // Testing at first keeps b.size() - at from wrapping. For example, 3 tags need 33 bytes after
    // at.
    if (at > b.size() || b.size() - at < headBytes) return refuse(file, "the tag heads run past the end of the file");
    std::vector<TagHead> h;
    h.reserve(tags);
    for (std::size_t i = 0; i < tags; ++i) h.push_back(readHead(b, at + i * TagHead::kSize));
    at += headBytes;
    // Integer division drops a partial trailing record: 50 bytes left give 2 records, and 4 bytes
    // are ignored.
    const std::size_t n = (b.size() - at) / AllTagInFile::kSize;
    std::vector<AllTagInFile> o;
    o.reserve(n);
    // A 64-bit sum cannot overflow, even with 65535 heads at the largest 32-bit count.
    std::uint64_t total = 0;
    for (const auto& head : h) total += head.count;
    // Checked before any record is read, so a count mismatch refuses the file without scanning it.
    if (total != n) return refuse(file, "the tag counts do not add up to the occurrence records");
    for (std::size_t i = 0; i < n; ++i) {
        const AllTagInFile r = readOccurrence(b, at + i * AllTagInFile::kSize);
        if (r.tag >= tags) return refuse(file, "an occurrence names a tag outside the file");
        // Tag numbers may only stay equal or rise. Records of the same tag may come in any
        // position order.
        if (!o.empty() && r.tag < o.back().tag) return refuse(file, "the occurrences are not in tag order");
        // A units value of 0 turns this check off.
        if (units && r.unit >= units) return refuse(file, "an occurrence lies outside the books");
        if (r.first > r.last) return refuse(file, "an occurrence ends before it starts");
        o.push_back(r);
    }
    // The outputs are only replaced here, once every record has passed.
    heads = std::move(h);
    occurrences = std::move(o);
    return std::nullopt;
}

}  // namespace

std::optional<DamagedFile> ReadTagFile(std::string_view b, std::uint32_t units, TagFileContents& out,
                                       const std::string& file) {
    // The header is two u16 values, the tag count and the name width.
    if (b.size() < 4) return refuse(file, "the file is shorter than its header");
    const std::uint16_t tags = vlm::LeReader(b, 0).u16();
    const std::uint16_t width = vlm::LeReader(b, 2).u16();
    const std::size_t nameBytes = std::size_t{tags} * width;
    // The size is at least 4 here, so the subtraction cannot wrap.
    if (b.size() - 4 < nameBytes) return refuse(file, "the tag names run past the end of the file");
    TagFileContents c;
    c.nameWidth = width;
    c.names.reserve(tags);
    // Each name keeps its padding bytes and is exactly width bytes long.
    for (std::size_t i = 0; i < tags; ++i) c.names.emplace_back(b.substr(4 + i * width, width));
    if (auto refused = readTables(b, 4 + nameBytes, tags, units, c.heads, c.occurrences, file)) return refused;
    out = std::move(c);
    return std::nullopt;
}

std::optional<DamagedFile> ReadPersonalTagFile(std::string_view b, std::uint16_t tags, std::uint16_t nameWidth,
                                               std::uint32_t units, std::vector<TagHead>& heads,
                                               std::vector<AllTagInFile>& occurrences, const std::string& file) {
    // An empty personal file clears both outputs and is not an error.
    if (b.empty()) {
        heads.clear();
        occurrences.clear();
        return std::nullopt;
    }
    // The bytes before the heads are not read. Their size is assumed from the library's tag count
    // and width.
    return readTables(b, 4 + std::size_t{tags} * nameWidth, tags, units, heads, occurrences, file);
}

std::uint64_t TagHeadsEnd(std::uint16_t tags, std::uint16_t nameWidth) {
    // For example, 2 tags of width 10 give 4 + 20 + 22 = 46.
    return 4 + std::uint64_t{tags} * nameWidth + std::uint64_t{tags} * TagHead::kSize;
}

std::uint64_t TagFileLimit(std::string_view start, std::uint16_t tags, std::uint16_t nameWidth) {
    const std::uint64_t headsEnd = TagHeadsEnd(tags, nameWidth);
    std::uint64_t records = 0;
    // Walks the head area from its start, but stops early when start is shorter, so only the heads
    // it holds are counted.
    for (std::uint64_t at = headsEnd - std::uint64_t{tags} * TagHead::kSize; at + TagHead::kSize <= headsEnd &&
                                                                             at + TagHead::kSize <= start.size();
         at += TagHead::kSize)
        records += readHead(start, static_cast<std::size_t>(at)).count;
    // The added kSize - 1 allows a partial trailing record. Heads ending at 46 with counts summing
    // to 3 give 46 + 69 + 22 = 137.
    return headsEnd + records * AllTagInFile::kSize + AllTagInFile::kSize - 1;
}

// The tag count written is names.size(). Each name is cut or zero-padded to nameWidth. Heads and
// occurrences are written as given, without checking that counts match records.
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

// Compares tag, then first, then last in that order, as a lexicographic tuple comparison.
bool CompareAllTagInFile(const AllTagInFile& a, const AllTagInFile& b) {
    return std::tie(a.tag, a.first, a.last) < std::tie(b.tag, b.first, b.last);
}

}  // namespace vlm::frame
