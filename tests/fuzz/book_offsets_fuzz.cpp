// The book offset reader and the join of the library's and the personal
// collection's tables: bytes 0-7 and 8-15 the two coded-text lengths, byte 16
// where the library's table ends, then the two offset files.
#include "app/core/book_offsets.h"
#include "platform/le_bytes.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 17) return 0;
    vlm::LeReader lengths(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::uint64_t libraryLength = lengths.u64();
    const std::uint64_t personalLength = lengths.u64();
    const std::string_view rest(reinterpret_cast<const char*>(data) + 17, size - 17);
    const std::size_t split = std::min<std::size_t>(static_cast<std::size_t>(data[16]) * 16, rest.size());
    std::vector<_AllBookInf> library, personal;
    if (!vlm::parseBookOffsets(rest.substr(0, split), library)) return 0;
    if (!vlm::parseBookOffsets(rest.substr(split), personal)) personal.clear();
    vlm::JoinedBookOffsets j;
    if (vlm::joinBookOffsets(library, libraryLength, personal, personalLength, j) != vlm::JoinResult::Ok) return 0;
    if (j.g_aAllBookInf.size() != static_cast<std::size_t>(j.g_nAllRecords)) std::abort();
    for (int book = 0; book <= j.g_nAllBooks + 1; ++book)
        for (int part = -1; part <= 3; ++part) {
            const int r = j.RecordIndex(book, part);
            if (r >= static_cast<int>(j.g_aAllBookInf.size())) std::abort();
            (void)j.PartLength(book, part);
        }
    return 0;
}
