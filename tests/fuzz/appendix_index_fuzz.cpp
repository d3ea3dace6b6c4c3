// The appendix index reader: any bytes are read or refused; every section's
// records, names and found entries are read without leaving the bytes.
#include "app/core/appendix_index.h"

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vlm::StringByteSource source(std::string(reinterpret_cast<const char*>(data), size));
    vlm::AppendixIndex index;
    if (!index.Load(source, "fuzz")) return 0;
    std::vector<std::string> names;
    for (const auto& s : index.Sections()) names.push_back(s.m_strName);
    for (std::uint16_t s = 0; s < index.SectionCount() && s < 8; ++s) {
        const std::uint32_t count = std::min<std::uint32_t>(index.Sections()[s].m_nCount, 64);
        for (std::uint32_t i = 0; i < count; ++i)
            if (const auto r = index.Record(s, i)) {
                index.EntryName(s, r->nameIndex);
                std::uint32_t zero = 0;
                vlm::FindEntriesAt(index, names, r->book, r->start, zero);
            }
    }
    return 0;
}
