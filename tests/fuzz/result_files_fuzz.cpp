// The result file and search-range readers over arbitrary bytes: a result
// whose records reach past its hit-position file is refused, and every
// accepted record's position block lies inside it.
#include "search/core/result_builder.h"
#include "search/core/result_files.h"
#include "search/core/search_range.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vlm::search;
    if (size < 2) return 0;
    const std::uint64_t positionBytes = static_cast<std::uint64_t>(data[0]) * 4;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (const auto result = parseResultFile(bytes, positionBytes))
        for (const auto& r : result->records)
            if (r.offset + 4ull * r.hits * r.positionsPerHit > positionBytes) std::abort();

    const std::vector<std::uint64_t> ends{10, 20, 25, 30, 40, 50};
    const auto range = prepareSearchRange(parseRangeIntervals(bytes), ends);
    HitBooks books(2);
    SearchStateFlag state{kSearchRunning};
    ResultBuilder builder(ends, range, 0, 1, 0, books, state);
    for (std::uint64_t p = 0; p < 50; p += 3)
        if (builder.Add({p}) == ResultBuilder::Step::Ended) break;
    builder.Finish();
    return 0;
}
