#include "search/core/phrase_match.h"

namespace vlm::search {

MatchEnd MatchPhrase(const std::vector<const WordRecords*>& words, const PhraseOptions& options,
                     const SearchStateFlag& state,
                     const std::function<bool(const std::vector<NewSimulateULL>&)>& occurrence) {
    const std::size_t k = words.size();
    if (k == 0) return MatchEnd::Done;
    for (const auto* w : words)
        if (w->empty()) return MatchEnd::Done;
    std::vector<std::size_t> cur(k, 0);
    const auto rec = [&](std::size_t i) -> const NewSimulateULL& { return (*words[i])[cur[i]]; };
    const std::int64_t a = options.distance;
    std::vector<NewSimulateULL> found(k);
    for (;;) {
        // Chain test: a failed pair moves the earlier word on and tests the pair before it again.
        std::size_t i = 0;
        while (i + 1 < k) {
            if (state.load() != kSearchRunning) return MatchEnd::Stopped;
            const std::uint64_t p = rec(i).end;
            auto& next = cur[i + 1];
            const auto& list = *words[i + 1];
            while (next < list.size() && static_cast<std::int64_t>(list[next].first - p) < -1) ++next;
            if (next == list.size()) return MatchEnd::Done;
            std::int64_t d = static_cast<std::int64_t>(list[next].first - p);
            if (options.discount && d > 0 && d > a && d <= a + 200) d = options.discount(d, list[next].first, p);
            if (d <= a) {
                ++i;
                continue;
            }
            if (++cur[i] == words[i]->size()) return MatchEnd::Done;
            if (i > 0) --i;
        }
        for (std::size_t w = 0; w < k; ++w) found[w] = rec(w);
        if (!occurrence(found)) return MatchEnd::Done;

        // The word whose next record starts first moves on; ties go to the lowest word.
        std::size_t move = k;
        for (std::size_t w = 0; w < k; ++w)
            if (cur[w] + 1 < words[w]->size() &&
                (move == k || (*words[w])[cur[w] + 1].first < (*words[move])[cur[move] + 1].first))
                move = w;
        if (move == k) return MatchEnd::Done;
        ++cur[move];
    }
}

}  // namespace vlm::search
