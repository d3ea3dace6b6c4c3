#pragma once
// Drops the hits of a search result that lie in books of the personal
// collection. A record's unit names a book and a part through the book count
// the result was made with (unit b main text, b + N footnotes, b + 2N
// commentary); the hits of library books keep their part and are numbered
// again for the count that follows the removal (the library's, with the books
// of a collection about to replace the old one), so footnote and commentary
// hits survive the collection's removal.
#include <cstdint>
#include <string>
#include <string_view>

namespace vlm::search {

struct CleanedResult {
    std::string results;    // header and kept records
    std::string positions;  // their hit positions, in record order
    std::uint32_t keptRecords = 0;
};

enum class ResultCleaning {
    Cleaned,
    NoRecords,  // a result file of its header alone (or less): no hit to keep
    Damaged,    // a record whose positions reach past the hit-position file
};

// oldBooks: the book count the units were made with; books above
// libraryBooks go; newBooks: the count the kept units are numbered for. Kept records change only their unit and their offset; the
// header's hit and book totals are counted anew.
ResultCleaning cleanResultFiles(std::string_view results, std::string_view positions, std::uint32_t oldBooks,
                                std::uint32_t libraryBooks, std::uint32_t newBooks, CleanedResult& out);

}  // namespace vlm::search
