// Contents tables: the first byte gives the entry count, the next eight the
// start and end of the title bytes, the rest is split between the records
// and the titles. Whatever the bytes, the reader refuses them or gives titles
// that lie inside the title bytes.
#include "platform/le_bytes.h"
#include "reader/core/contents_table.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int count = static_cast<unsigned char>(bytes[0]);
    const std::uint32_t titlesStart = vlm::LeReader(bytes, 1).u32();
    const std::uint32_t lastEnd = vlm::LeReader(bytes, 5).u32();
    const std::string_view rest = bytes.substr(9);
    const std::size_t recordBytes = std::min(rest.size(), static_cast<std::size_t>(count) * vlm::kContentSize);
    const std::string_view titles = rest.substr(recordBytes);
    const auto items = vlm::reader::contentsFromBytes(rest.substr(0, recordBytes), count, titles, titlesStart, lastEnd);
    if (items) {
        std::size_t total = 0;
        for (const vlm::reader::ContentItem& item : *items) total += item.title.size();
        if (total > titles.size()) std::abort();
    }
    return 0;
}
