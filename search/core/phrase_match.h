#pragma once
// Finds the occurrences of a phrase: one record of each word, in word order,
// each next word starting at most distance characters after the end of the
// one before (and not before its last character). Cursors are absolute
// record indices, so the result does not depend on how the records are read.
#include "search/core/occurrence_source.h"
#include "search/core/search_range.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vlm::search {

struct PhraseOptions {
    std::int64_t distance = 0;
    // With digits, signs and one-character words ignored: the gap less the
    // ignored characters (d, first, second), used when distance < d <= distance + 200.
    std::function<std::int64_t(std::int64_t, std::uint64_t, std::uint64_t)> discount;
    // The prepared search range, or null. Cursors start at its first
    // position; unless the occurrences are kept for a combination, the
    // cursors also jump to each next interval and occurrences that start
    // before their interval are left out.
    const std::vector<tarray>* range = nullptr;
    bool conditionMode = false;
    // Records of the first word consumed, out of its total; called when the
    // percentage grows.
    std::function<void(std::uint64_t consumed, std::uint64_t total)> progress;
};

enum class MatchEnd { Done, Stopped };

// occurrence gets one record per word; it answers false to end the match
// (the search range is exhausted).
MatchEnd MatchPhrase(std::vector<RecordSource*>& words, const PhraseOptions& options, const SearchStateFlag& state,
                     const std::function<bool(const std::vector<NewSimulateULL>&)>& occurrence);

MatchEnd MatchPhrase(const std::vector<const WordRecords*>& words, const PhraseOptions& options,
                     const SearchStateFlag& state,
                     const std::function<bool(const std::vector<NewSimulateULL>&)>& occurrence);

}  // namespace vlm::search
