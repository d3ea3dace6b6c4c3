#pragma once
// The stamp of the word data a word result was computed from: the library's
// data version, the digest of each collection's full-check signature table
// (which changes with any byte of its files: a library corrected in place
// with the same sizes gets another stamp), and the sizes of both
// collections' word lists, word indexes, postings and unit tables. A
// word-result cache carries it so that results computed from other data
// (another library's user folder copied in, a new or corrected version of
// the library, a personal collection gone or grown) are not served as this
// library's.
#include "search/core/collection_word_files.h"

#include <cstdint>
#include <string>

namespace vlm::search {

struct CollectionStampValues {
    CollectionHeaderValues header;
    std::uint64_t wordListCount = 0;
    std::uint64_t indexKeyCount = 0;
    std::uint64_t postingsBytes = 0;
    std::string signatures;  // vlm::signatureTableDigest of the collection's entry 60
};

// One line of text; it names no path, so a library moved or copied whole
// keeps the stamp of its data.
std::string wordDataStamp(const std::string& dataVersion, const CollectionStampValues& library,
                          const CollectionStampValues* personal);

}  // namespace vlm::search
