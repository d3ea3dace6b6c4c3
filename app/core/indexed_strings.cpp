/*
 * Parses the indexed-string layout, checking every offset before copying any string, and maps the
 * outcome of the bounded file read onto the three load results. out is reset first, so a failed
 * parse leaves it empty.
 */
#include "app/core/indexed_strings.h"

#include "platform/le_bytes.h"

namespace vlm {

bool parseIndexedStrings(const std::string& bytes, IndexedStrings& out) {
    out = {};
    if (bytes.size() < 4) return false;
    const std::uint32_t first = LeReader(bytes).u32();
    if (first < 4 || first % 4 != 0 || first > bytes.size()) return false;
    // The first offset is the table's own size: 12 gives three offsets and two strings, so string
    // 0 starts right after the table.
    const std::uint32_t count = first / 4 - 1;
    std::vector<std::uint32_t> offsets(count + 1);
    LeReader table(bytes);
    for (std::uint32_t i = 0; i <= count; ++i) offsets[i] = table.u32();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (offsets[i + 1] < offsets[i] || offsets[i + 1] > bytes.size()) return false;
        // Offsets 12, 15 and 20 in 20 bytes give strings of 3 and 5 bytes and an endOffset of 20;
        // bytes past the last offset are ignored.
        if (offsets[i + 1] - offsets[i] >= kMaxIndexedStringLength) return false;
    }
    out.strings.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        out.strings.emplace_back(bytes, offsets[i], offsets[i + 1] - offsets[i]);
    out.endOffset = offsets[count];
    return true;
}

LoadResult loadResultOf(BoundedRead read) {
    switch (read) {
    case BoundedRead::Read: return LoadResult::Ok;
    case BoundedRead::TooLarge: return LoadResult::Damaged;
    case BoundedRead::Missing:
    case BoundedRead::Failed: break;
    }
    return LoadResult::NotFound;
}

LoadResult loadIndexedStrings(const std::string& path, IndexedStrings& out) {
    std::string bytes;
    const LoadResult r = loadResultOf(readFileBounded(path, kMaxDataFileBytes, bytes));
    if (r != LoadResult::Ok) return r;
    return parseIndexedStrings(bytes, out) ? LoadResult::Ok : LoadResult::Damaged;
}

}  // namespace vlm
