#pragma once
// Saved search ranges: the index of data-file entry 115 (a data-version
// stamp, the RNG archive counter, then from offset 1024 the count and each
// entry's name and archive path) and the range archives "RNG<counter>.ARS"
// holding the whole choice of the range sheet. Little-endian, texts in the
// program's 8-bit code with u32 lengths and no terminators.
#include "app/core/tree_file.h"
#include "search/core/search_range_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::search {

inline constexpr std::size_t kSavedRangeCountAt = 1024;
inline constexpr std::size_t kSavedRangeIndexMinimum = 1028;

struct SavedRangeEntry {
    std::string name;
    std::string path;
    bool operator==(const SavedRangeEntry&) const = default;
};

struct SavedRangeIndex {
    std::string stamp;          // 8 characters
    std::string counter = "0";  // digits and capital letters
    std::vector<SavedRangeEntry> entries;
    bool operator==(const SavedRangeIndex&) const = default;
};

enum class SavedRangeIndexParse { Read, TooShort, Damaged };

// A file shorter than 1028 bytes is TooShort; a counter or entry that does
// not fit is Damaged. index is changed only when Read. The old stamp
// "20120312" reads as "20120404".
SavedRangeIndexParse parseSavedRangeIndex(const std::string& bytes, SavedRangeIndex& index);
// The stamp, counter and zeros up to 1024, the count, the entries: a new
// index with no entries is 1028 bytes long.
std::string savedRangeIndexBytes(const SavedRangeIndex& index);
// The stamp a new index gets: the first 8 characters of the data version.
std::string savedRangeStamp(const std::string& mergeVersion);

// One range archive.
struct RangeArchive {
    std::uint32_t booksSortColumn = 0;
    std::uint32_t cardsSortColumn = 0;
    std::vector<vlm::search::RangeBook> books;
    // The named entries followed by the card entries, each with its text.
    std::vector<vlm::search::RangeOther> others;
    // The beliefs range tree: its selected rows (ascending), focused row (-1
    // none) and expanded rows.
    vlm::TreeState beliefs;
};

std::string rangeArchiveBytes(const RangeArchive& archive);
// False (archive unchanged) when a count does not fit the bytes or a part
// character is not '0', '1' or '2'.
bool parseRangeArchive(const std::string& bytes, RangeArchive& archive);

}  // namespace vlm::search
