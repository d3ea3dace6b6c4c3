#include "app/core/indexed_strings.h"

#include "app/core/filea.h"
#include "app/core/le_bytes.h"

namespace vlm {

bool parseIndexedStrings(const std::string& bytes, IndexedStrings& out) {
    out = {};
    if (bytes.size() < 4) return false;
    const std::uint32_t first = LeReader(bytes).u32();
    if (first < 4 || first % 4 != 0 || first > bytes.size()) return false;
    const std::uint32_t count = first / 4 - 1;
    std::vector<std::uint32_t> offsets(count + 1);
    LeReader table(bytes);
    for (std::uint32_t i = 0; i <= count; ++i) offsets[i] = table.u32();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (offsets[i + 1] < offsets[i] || offsets[i + 1] > bytes.size()) return false;
        if (offsets[i + 1] - offsets[i] >= kMaxIndexedStringLength) return false;
    }
    out.strings.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        out.strings.emplace_back(bytes, offsets[i], offsets[i + 1] - offsets[i]);
    out.endOffset = offsets[count];
    return true;
}

LoadResult readWholeFile(const std::string& path, std::string& bytes) {
    CFileA file;
    if (!file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite, 0)) return LoadResult::NotFound;
    const std::uint64_t length = file.GetLength();
    if (length > 512ull * 1024 * 1024) return LoadResult::Damaged;
    bytes.assign(static_cast<std::size_t>(length), '\0');
    const std::uint32_t got = file.Read(bytes.data(), static_cast<std::uint32_t>(length));
    bytes.resize(got);
    return LoadResult::Ok;
}

LoadResult loadIndexedStrings(const std::string& path, IndexedStrings& out) {
    std::string bytes;
    const LoadResult r = readWholeFile(path, bytes);
    if (r != LoadResult::Ok) return r;
    return parseIndexedStrings(bytes, out) ? LoadResult::Ok : LoadResult::Damaged;
}

}  // namespace vlm
