#pragma once
// Combines the occurrences kept so far (left) with those of a clause's
// operand (right) under the clause: kind 0 keeps near pairs, the other kinds
// keep the left occurrences with no right occurrence near them. Indices run
// over the whole lists, so the result does not depend on how they are read.
#include "search/core/occurrence_source.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vlm::search {

struct CombineClause {
    int kind = 0;         // 0 pairs; 1 and 2 exclude; -1 (did not parse) and 3 give nothing
    int direction = 0;    // 0 either side, 1 before, 2 after; -1 gives nothing
    std::int64_t distance = 0;  // compared as an unsigned number of characters
    std::size_t firstOperandWords = 1;  // F: the after pass measures from word F - 1
};

struct CombineContext {
    std::vector<std::uint64_t> unitEnds;  // for the same-unit test
    // The distance check, used when distance < d < distance + 200 (ignore option on).
    std::function<std::int64_t(std::int64_t, std::uint64_t, std::uint64_t)> discount;
    // Outer occurrences processed, out of their total; called when the percentage grows.
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
    const SearchStateFlag* state = nullptr;  // tested at every occurrence
};

enum class CombineEnd { Done, Stopped, EmptyRight };

// The passes the clause asks for: pairs or kept left occurrences with the
// right occurrence before them go to before, those with it after to after
// (direction 1 or 2 writes only one of them). Kind 0 with no right
// occurrence writes nothing and answers EmptyRight.
CombineEnd CombinePasses(OccurrenceSource& left, OccurrenceSource& right, const CombineClause& clause,
                         const CombineContext& context, OccurrenceSink& before, OccurrenceSink& after);

// Direction 0 joins the two pass outputs: pairs merged by start (the after
// pass first on equal starts), kept left occurrences intersected by start.
bool MergeByStart(OccurrenceSource& before, OccurrenceSource& after, OccurrenceSink& out, const SearchStateFlag* state);
bool IntersectByStart(OccurrenceSource& before, OccurrenceSource& after, OccurrenceSink& out, const SearchStateFlag* state);

// Words per output occurrence: L + R for pairs, L otherwise.
std::size_t combinedWords(int kind, std::size_t leftWords, std::size_t rightWords);

// The whole combination over lists in memory.
std::vector<Occurrence> CombineResults(const std::vector<Occurrence>& left, const std::vector<Occurrence>& right,
                                       const CombineClause& clause, const CombineContext& context);

}  // namespace vlm::search
