#pragma once
// Combines the occurrences kept so far (left) with those of a clause's
// operand (right) under the clause: kind 0 keeps near pairs, the other kinds
// keep the left occurrences with no right occurrence near them. Indices run
// over the whole lists, so the result does not depend on how they are read.
#include "search/core/phrase_match.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vlm::search {

using Occurrence = std::vector<NewSimulateULL>;  // one record per word, in word order

struct CombineClause {
    int kind = 0;         // 0 pairs; any other kind excludes
    int direction = 0;    // 0 either side, 1 before, 2 after
    std::int64_t distance = 0;
    std::size_t firstOperandWords = 1;  // F: the after pass measures from word F - 1
};

struct CombineContext {
    std::vector<std::uint64_t> unitEnds;  // for the same-unit test
    // The distance check, used when distance < d < distance + 200 (ignore option on).
    std::function<std::int64_t(std::int64_t, std::uint64_t, std::uint64_t)> discount;
};

std::vector<Occurrence> CombineResults(const std::vector<Occurrence>& left, const std::vector<Occurrence>& right,
                                       const CombineClause& clause, const CombineContext& context);

}  // namespace vlm::search
