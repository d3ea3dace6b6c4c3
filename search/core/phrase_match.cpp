/*
 * Finds phrase occurrences by moving one cursor per word over records sorted by first position.
 * Each round first repairs the chain so every consecutive pair is close enough. It then filters
 * the chain by the search range, reports it, and advances the one word whose next record starts
 * earliest. Cursors only ever move forward, so the number of rounds is bounded by the words'
 * record counts.
 */
#include "search/core/phrase_match.h"

#include <algorithm>

namespace vlm::search {
namespace {

// The first record at or after from whose first position is not before x.
// The bracket grows from from, so a short jump reads only the records near
// the cursor instead of probing blocks all over the file.
std::uint64_t lowerBound(RecordSource& records, std::uint64_t from, std::uint64_t x) {
    const std::uint64_t size = records.size();
    // The search gallops, then bisects. With firsts 0, 10, 20, … and x = 55 from 0, lo steps to 1
    // and then 3, the probe at 7 (70) stops it, and bisecting [3, 7) returns 6.
    std::uint64_t lo = from, step = 1;
    while (lo < size && records.at(lo).first < x) {
        const std::uint64_t next = lo + step;
        if (next >= size || records.at(next).first >= x) break;
        lo = next;
        step *= 2;
    }
    // The last probe, at lo + step, reached x or the end, so bisecting from lo to hi finds the
    // first record not before x; a record at from that already reaches x is returned as is.
    std::uint64_t hi = std::min(size, lo + step);
    while (lo < hi) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        if (records.at(mid).first < x) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

}  // namespace

MatchEnd MatchPhrase(std::vector<RecordSource*>& words, const PhraseOptions& options, const SearchStateFlag& state,
                     const std::function<bool(const std::vector<NewSimulateULL>&)>& occurrence) {
    const std::size_t k = words.size();
    if (k == 0) return MatchEnd::Done;
    for (auto* w : words)
        if (w->size() == 0) return MatchEnd::Done;
    const std::vector<tarray>* range = options.range && !options.range->empty() ? options.range : nullptr;
    std::vector<std::uint64_t> cur(k, 0);
    if (range)
        for (std::size_t w = 0; w < k; ++w)
            if ((cur[w] = lowerBound(*words[w], 0, range->front().first)) == words[w]->size()) return MatchEnd::Done;
    const auto rec = [&](std::size_t i) { return words[i]->at(cur[i]); };
    const std::int64_t a = options.distance;
    const std::uint64_t total = words[0]->size();
    const std::uint64_t percentStep = std::max<std::uint64_t>(total / 100, 1);
    std::uint64_t shown = 0;
    std::size_t interval = 0;
    std::vector<NewSimulateULL> found(k);
    for (;;) {
        // Chain test: a failed pair moves the earlier word on and tests the pair before it again.
        std::size_t i = 0;
        while (i + 1 < k) {
            if (state.load() != kSearchRunning) return MatchEnd::Stopped;
            const std::uint64_t p = rec(i).end;
            auto& next = cur[i + 1];
            RecordSource& list = *words[i + 1];
            // Candidates of word i+1 that start more than one position before p, the end of word
            // i's record, are skipped.
            NewSimulateULL candidate{};
            while (next < list.size() && static_cast<std::int64_t>((candidate = list.at(next)).first - p) < -1) ++next;
            if (next == list.size()) return MatchEnd::Done;
            std::int64_t d = static_cast<std::int64_t>(candidate.first - p);
            if (options.discount && d > 0 && d > a && d <= a + 200) d = options.discount(d, candidate.first, p);
            if (d <= a) {
                ++i;
                continue;
            }
            // Stepping back is needed because word i's new record may no longer suit word i-1.
            // With distance 1 and p = 10, a next word starting at 9 (d = -1) passes, while one
            // starting at 14 (d = 4) moves word i on.
            if (++cur[i] == words[i]->size()) return MatchEnd::Done;
            if (i > 0) --i;
        }
        for (std::size_t w = 0; w < k; ++w) found[w] = rec(w);

        bool keep = true;
        if (range && !options.conditionMode) {
            // Jump every cursor to the interval the chain's start falls after.
            const std::uint64_t f = found[0].first;
            bool moved = false;
            while (f > (*range)[interval].last) {
                if (++interval == range->size()) return MatchEnd::Done;
                for (std::size_t w = 0; w < k; ++w) {
                    const std::uint64_t at = lowerBound(*words[w], cur[w], (*range)[interval].first);
                    if (at == words[w]->size()) return MatchEnd::Done;
                    moved |= at != cur[w];
                    cur[w] = at;
                }
            }
            // When a cursor moved, the chain tested above no longer holds and is rebuilt from the
            // new cursors. An unmoved chain is reported only when it starts at or after the
            // interval's first position, not in the gap before it.
            if (moved) continue;
            keep = f >= (*range)[interval].first;
        }
        if (keep && !occurrence(found)) return MatchEnd::Done;

        // The word whose next record starts first moves on; ties go to the lowest word.
        std::size_t move = k;
        std::uint64_t best = 0;
        // A word whose cursor is on its last record cannot move; when no word can, no further
        // chain exists and the match ends.
        for (std::size_t w = 0; w < k; ++w) {
            if (cur[w] + 1 >= words[w]->size()) continue;
            const std::uint64_t first = words[w]->at(cur[w] + 1).first;
            if (move == k || first < best) move = w, best = first;
        }
        if (move == k) return MatchEnd::Done;
        ++cur[move];
        // Progress fires each time cur[0] crosses a new step. With 250 records the step is 2, and
        // with 50 it is 1, so every record reports.
        if (options.progress && cur[0] / percentStep > shown) {
            shown = cur[0] / percentStep;
            options.progress(cur[0], total);
        }
    }
}

MatchEnd MatchPhrase(const std::vector<const WordRecords*>& words, const PhraseOptions& options,
                     const SearchStateFlag& state,
                     const std::function<bool(const std::vector<NewSimulateULL>&)>& occurrence) {
    // Pointers are taken only after every wrapper is in place, so none points into an element that
    // a later emplace_back moved.
    std::vector<VectorRecords> sources;
    sources.reserve(words.size());
    for (const auto* w : words) sources.emplace_back(*w);
    std::vector<RecordSource*> pointers;
    for (auto& s : sources) pointers.push_back(&s);
    return MatchPhrase(pointers, options, state, occurrence);
}

}  // namespace vlm::search
