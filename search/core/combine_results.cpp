#include "search/core/combine_results.h"

#include "search/core/distance_check.h"

#include <algorithm>

namespace vlm::search {
namespace {

struct Measure {
    const CombineClause& clause;
    const CombineContext& context;
    // d = later - earlier, less ignored characters when just beyond the distance.
    std::int64_t operator()(std::uint64_t later, std::uint64_t earlier) const {
        std::int64_t d = static_cast<std::int64_t>(later - earlier);
        if (context.discount && d > 0 && clause.distance < d && d < clause.distance + 200)
            d = context.discount(d, later, earlier);
        return d;
    }
};

std::uint64_t start(const Occurrence& o) { return o.front().first; }

Occurrence joined(const Occurrence& l, const Occurrence& r) {
    Occurrence o = l;
    o.insert(o.end(), r.begin(), r.end());
    return o;
}

// Pairs whose second side starts within the distance after the first side's
// end, in the order of the first side's occurrences.
template <typename EndOf, typename Emit>
void pairPass(const std::vector<Occurrence>& from, const std::vector<Occurrence>& to, EndOf endOf, const Measure& measure,
              Emit emit) {
    std::size_t q0 = 0;
    bool written = false;
    std::uint64_t lastEnd = 0, lastStart = 0;
    for (std::size_t n = 0; n < from.size(); ++n) {
        const std::uint64_t e = endOf(from[n]);
        for (std::size_t q = q0; q < to.size(); ++q) {
            const std::uint64_t s = start(to[q]);
            if (static_cast<std::int64_t>(s - e) < 0) {
                q0 = q;
                continue;
            }
            if (written && e == lastEnd && s <= lastStart) continue;
            const std::int64_t d = measure(s, e);
            if (d < 0 || d > measure.clause.distance || !SameUnit(s, e, measure.context.unitEnds)) break;
            emit(n, q);
            q0 = q;
            written = true;
            lastEnd = e;
            lastStart = s;
        }
    }
}

std::vector<Occurrence> mergeByStart(std::vector<Occurrence> before, std::vector<Occurrence> after) {
    std::vector<Occurrence> out;
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < after.size()) {
        if (j < after.size() && (i == before.size() || start(after[j]) <= start(before[i]))) out.push_back(std::move(after[j++]));
        else out.push_back(std::move(before[i++]));
    }
    return out;
}

std::vector<Occurrence> intersectByStart(const std::vector<Occurrence>& a, const std::vector<Occurrence>& b) {
    std::vector<Occurrence> out;
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (start(a[i]) == start(b[j])) out.push_back(a[i]), ++i, ++j;
        else if (start(a[i]) < start(b[j])) ++i;
        else ++j;
    }
    return out;
}

}  // namespace

std::vector<Occurrence> CombineResults(const std::vector<Occurrence>& left, const std::vector<Occurrence>& right,
                                       const CombineClause& clause, const CombineContext& context) {
    const Measure measure{clause, context};
    const std::size_t lastFirst = std::max<std::size_t>(clause.firstOperandWords, 1) - 1;
    const auto firstOperandEnd = [&](const Occurrence& o) { return o[std::min(lastFirst, o.size() - 1)].end; };
    const auto lastEnd = [](const Occurrence& o) { return o.back().end; };
    const bool before = clause.direction == 0 || clause.direction == 1;
    const bool after = clause.direction == 0 || clause.direction == 2;
    std::vector<Occurrence> outBefore, outAfter;

    if (clause.kind == 0) {
        if (right.empty()) return {};
        if (before)
            pairPass(right, left, lastEnd, measure,
                     [&](std::size_t n, std::size_t q) { outBefore.push_back(joined(left[q], right[n])); });
        if (after)
            pairPass(left, right, firstOperandEnd, measure,
                     [&](std::size_t n, std::size_t q) { outAfter.push_back(joined(left[n], right[q])); });
        if (clause.direction == 0) return mergeByStart(std::move(outBefore), std::move(outAfter));
        return before ? outBefore : outAfter;
    }

    if (before) {
        std::size_t c = 0;
        for (const auto& n : left) {
            const std::uint64_t s = start(n);
            bool keep = true;
            while (c < right.size()) {
                const std::int64_t d = measure(s, lastEnd(right[c]));
                if (d < 0) break;
                if (d > clause.distance) {
                    ++c;
                    continue;
                }
                keep = !SameUnit(s, start(right[c]), context.unitEnds);
                break;
            }
            if (keep) outBefore.push_back(n);
        }
    }
    if (after) {
        std::size_t c = 0;
        for (const auto& n : left) {
            const std::uint64_t e = firstOperandEnd(n);
            bool keep = true;
            while (c < right.size()) {
                const std::int64_t d = measure(start(right[c]), e);
                if (d < 0) {
                    ++c;
                    continue;
                }
                if (d <= clause.distance) keep = !SameUnit(start(right[c]), start(n), context.unitEnds);
                break;
            }
            if (keep) outAfter.push_back(n);
        }
    }
    if (clause.direction == 0) return intersectByStart(outBefore, outAfter);
    return before ? outBefore : outAfter;
}

}  // namespace vlm::search
