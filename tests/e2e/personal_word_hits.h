#pragma once
// The hits of a word search over the library in a folder, told apart by
// whether they fall in the personal collection's main texts.
#include "search/core/library_header_values.h"
#include "search/core/library_search.h"
#include "search/core/word_search_command.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace vlm::test {

struct WordHits {
    int inPersonalMainTexts = 0;
    int elsewhere = 0;
    std::string error;  // empty when the search ran
};

inline WordHits wordHitsInPersonalMainTexts(const std::string& folder, const std::string& wordUtf8) {
    WordHits result;
    std::ostringstream out, err;
    if (vlm::search::RunWordSearchCommand("vlm2-word-search", {folder, wordUtf8}, out, err) != 0) {
        result.error = "the search failed: " + err.str();
        return result;
    }
    vlm::search::LibrarySearch library;
    if (!library.Open(folder, result.error)) return result;
    if (!library.hasPersonal) {
        result.error = "no personal collection";
        return result;
    }
    const std::uint64_t a0 = vlm::search::libraryHeaderValues(library.data).blockEnds[0];
    const std::uint64_t b0 = vlm::search::personalHeaderValues(library.data).blockEnds[0];
    std::istringstream hits(out.str());
    std::uint64_t first = 0, end = 0;
    while (hits >> first >> end) ++(first >= a0 && first < a0 + b0 ? result.inPersonalMainTexts : result.elsewhere);
    return result;
}

}  // namespace vlm::test
