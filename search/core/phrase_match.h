#pragma once
// Finds the occurrences of a phrase: one record of each word, in word order,
// each next word starting at most distance characters after the end of the
// one before (and not before its last character). Cursors are indices into
// the words' whole record lists, so the result does not depend on how the
// records are read.
#include "search/core/search_types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vlm::search {

using WordRecords = std::vector<NewSimulateULL>;

struct PhraseOptions {
    std::int64_t distance = 0;
    // With digits, signs and one-character words ignored: the gap less the
    // ignored characters (d, first, second), used when distance < d <= distance + 200.
    std::function<std::int64_t(std::int64_t, std::uint64_t, std::uint64_t)> discount;
};

enum class MatchEnd { Done, Stopped };

// occurrence gets one record per word; it answers false to end the match
// (the search range is exhausted).
MatchEnd MatchPhrase(const std::vector<const WordRecords*>& words, const PhraseOptions& options,
                     const SearchStateFlag& state,
                     const std::function<bool(const std::vector<NewSimulateULL>&)>& occurrence);

}  // namespace vlm::search
