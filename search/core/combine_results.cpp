/*
 * Finds, for one clause, the left occurrences that lie near or not near right occurrences and
 * writes them to a before sink and an after sink, then joins the two for direction 0. Every scan
 * walks both sources by ascending start with a cursor that is never reset, so the scans assume
 * each source ascends by start. Distances go through Measure, which may lower a distance just over
 * the limit through the discount, and through SameUnit. Steps reports progress over the outer
 * source and is asked at every inner step whether the search still runs. CombineResults wraps two
 * lists in memory, drives CombinePasses, then calls MergeByStart or IntersectByStart.
 */
#include "search/core/combine_results.h"

#include "search/core/distance_check.h"

#include <algorithm>

namespace vlm::search {
namespace {

// Both members are references, so a Measure must not outlive the clause and context it was built
// from.
struct Measure {
    const CombineClause& clause;
    const CombineContext& context;
    // d = later - earlier, less ignored characters when just beyond the distance.
    std::int64_t operator()(std::uint64_t later, std::uint64_t earlier) const {
        // The unsigned difference is read as signed, so a later position that lies before the
        // earlier one gives a negative d instead of a huge one. Only d in (distance, distance +
        // 200) goes to discount: with distance 10, a d of 15 may drop to 10 or less, while a d of
        // 300 stays as it is.
        std::int64_t d = static_cast<std::int64_t>(later - earlier);
        if (context.discount && d > 0 && clause.distance < d && d < clause.distance + 200)
            d = context.discount(d, later, earlier);
        return d;
    }
};

// Calls progress when the share of outer occurrences done grows by a percent;
// answers false when the search left the running state.
class Steps {
public:
    // With total 250 the step is 2, so progress fires at done 2, 4, ..., 248. Below 100 outer
    // occurrences the step is 1, and nothing is ever reported at done 0.
    Steps(const CombineContext& context, std::uint64_t total)
        : m_context(context), m_total(total), m_step(std::max<std::uint64_t>(total / 100, 1)) {}
    // With no state flag the search counts as running throughout.
    bool running() const { return !m_context.state || m_context.state->load() == kSearchRunning; }
    void outer(std::uint64_t done) {
        if (m_context.progress && done / m_step > m_shown) {
            m_shown = done / m_step;
            m_context.progress(done, m_total);
        }
    }

private:
    const CombineContext& m_context;
    std::uint64_t m_total, m_step, m_shown = 0;
};

// The left occurrence's words come first, then every word of the right one, which gives the
// left.words() + right.words() words that combinedWords allots to kind 0.
Occurrence joined(OccurrenceSource& left, std::uint64_t l, OccurrenceSource& right, std::uint64_t r) {
    Occurrence o = left.occurrence(l);
    for (std::size_t w = 0; w < right.words(); ++w) o.push_back(right.record(r, w));
    return o;
}

// Pairs whose second side starts within the distance after the first side's
// end, in the order of the first side's occurrences. The resume index q0 is
// absolute, so no pair depends on where a block of records ends.
template <typename EndOf, typename Emit>
bool pairPass(OccurrenceSource& from, OccurrenceSource& to, EndOf endOf, const Measure& measure, Steps& steps, Emit emit) {
    std::uint64_t q0 = 0;
    bool written = false;
    std::uint64_t lastEnd = 0, lastStart = 0;
    for (std::uint64_t n = 0; n < from.size(); ++n) {
        steps.outer(n);
        const std::uint64_t e = endOf(from, n);
        for (std::uint64_t q = q0; q < to.size(); ++q) {
            if (!steps.running()) return false;
            const std::uint64_t s = to.start(q);
            // An inner occurrence that starts before e cannot pair. q0 stays on it rather than
            // past it, so the next outer occurrence scans again from there.
            if (static_cast<std::int64_t>(s - e) < 0) {
                q0 = q;
                continue;
            }
            // The skip guards against writing a pair twice; the first outer
            // occurrence is exempt, so two of its pairs sharing a start both count.
            if (n > 0 && written && e == lastEnd && s <= lastStart) continue;
            const std::int64_t d = measure(s, e);
            // Because the inner source ascends by start, the first inner occurrence that is too
            // far, before e after the discount, or in another unit ends the scan for this outer
            // occurrence.
            if (d < 0 || d > measure.clause.distance || !SameUnit(s, e, measure.context.unitEnds)) break;
            emit(n, q);
            // The next outer occurrence resumes at the last paired inner occurrence, which can
            // pair with it again.
            q0 = q;
            written = true;
            lastEnd = e;
            lastStart = s;
        }
    }
    return true;
}

}  // namespace

std::size_t combinedWords(int kind, std::size_t leftWords, std::size_t rightWords) {
    return kind == 0 ? leftWords + rightWords : leftWords;
}

CombineEnd CombinePasses(OccurrenceSource& left, OccurrenceSource& right, const CombineClause& clause,
                         const CombineContext& context, OccurrenceSink& outBefore, OccurrenceSink& outAfter) {
    // An out-of-range kind or direction writes nothing yet answers Done, so CombineResults returns
    // an empty list.
    if (clause.kind < 0 || clause.kind > 2 || clause.direction < 0 || clause.direction > 2) return CombineEnd::Done;
    const Measure measure{clause, context};
    // Word F - 1 ends the first operand, and an F of 0 is taken as 1. An F past the occurrence's
    // words falls back to its last word: F 3 with 2 words measures from word 1.
    const std::size_t lastFirst = std::max<std::size_t>(clause.firstOperandWords, 1) - 1;
    const auto firstOperandEnd = [&](OccurrenceSource& s, std::uint64_t i) {
        return s.record(i, std::min(lastFirst, s.words() - 1)).end;
    };
    const auto lastEnd = [](OccurrenceSource& s, std::uint64_t i) { return s.record(i, s.words() - 1).end; };
    const bool before = clause.direction == 0 || clause.direction == 1;
    const bool after = clause.direction == 0 || clause.direction == 2;

    if (clause.kind == 0) {
        if (right.size() == 0) return CombineEnd::EmptyRight;
        if (before) {
            Steps steps(context, right.size());
            // This pass runs over the right occurrences and looks for left ones that start after
            // each right one ends. It still joins left first, so before holds left-then-right
            // pairs in the order of the right occurrences.
            if (!pairPass(right, left, lastEnd, measure, steps,
                          [&](std::uint64_t n, std::uint64_t q) { outBefore.add(joined(left, q, right, n)); }))
                return CombineEnd::Stopped;
        }
        if (after) {
            Steps steps(context, left.size());
            // This pass measures from the end of the left's first operand to each right start, and
            // its pairs come in left order.
            if (!pairPass(left, right, firstOperandEnd, measure, steps,
                          [&](std::uint64_t n, std::uint64_t q) { outAfter.add(joined(left, n, right, q)); }))
                return CombineEnd::Stopped;
        }
        return CombineEnd::Done;
    }

    // Kinds 1 and 2 alike: the left occurrences with no right occurrence near them.
    if (before) {
        Steps steps(context, left.size());
        // c only moves forward across outer occurrences, so a right occurrence passed once is
        // never looked at again for a later left one.
        std::uint64_t c = 0;
        for (std::uint64_t n = 0; n < left.size(); ++n) {
            steps.outer(n);
            const std::uint64_t s = left.start(n);
            bool keep = true;
            while (c < right.size()) {
                if (!steps.running()) return CombineEnd::Stopped;
                // d runs from the right occurrence's end to the left start. A negative d means
                // this right occurrence ends after s, so the scan stops and the left occurrence is
                // kept.
                const std::int64_t d = measure(s, lastEnd(right, c));
                if (d < 0) break;
                if (d > clause.distance) {
                    ++c;
                    continue;
                }
                // Only the first right occurrence within the distance decides, and it drops the
                // left occurrence only when both share a unit.
                keep = !SameUnit(s, right.start(c), context.unitEnds);
                break;
            }
            if (keep) outBefore.add(left.occurrence(n));
        }
    }
    if (after) {
        Steps steps(context, left.size());
        std::uint64_t c = 0;
        for (std::uint64_t n = 0; n < left.size(); ++n) {
            steps.outer(n);
            const std::uint64_t e = firstOperandEnd(left, n);
            bool keep = true;
            while (c < right.size()) {
                if (!steps.running()) return CombineEnd::Stopped;
                // Right occurrences that start before the first operand's end are passed for good.
                // The first one at or after that end decides, and it drops the left occurrence
                // only when it is within the distance and in the same unit.
                const std::int64_t d = measure(right.start(c), e);
                if (d < 0) {
                    ++c;
                    continue;
                }
                if (d <= clause.distance) keep = !SameUnit(right.start(c), left.start(n), context.unitEnds);
                break;
            }
            if (keep) outAfter.add(left.occurrence(n));
        }
    }
    return CombineEnd::Done;
}

bool MergeByStart(OccurrenceSource& before, OccurrenceSource& after, OccurrenceSink& out, const SearchStateFlag* state) {
    std::uint64_t i = 0, j = 0;
    while (i < before.size() || j < after.size()) {
        if (state && state->load() != kSearchRunning) return false;
        // On equal starts the after occurrence goes first, and the output holds every occurrence
        // of both inputs.
        if (j < after.size() && (i == before.size() || after.start(j) <= before.start(i))) out.add(after.occurrence(j++));
        else out.add(before.occurrence(i++));
    }
    return true;
}

bool IntersectByStart(OccurrenceSource& a, OccurrenceSource& b, OccurrenceSink& out, const SearchStateFlag* state) {
    for (std::uint64_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (state && state->load() != kSearchRunning) return false;
        const std::uint64_t sa = a.start(i), sb = b.start(j);
        // Equal starts write a's occurrence once and advance both sides, so repeated starts are
        // matched one to one.
        if (sa == sb) out.add(a.occurrence(i)), ++i, ++j;
        else if (sa < sb) ++i;
        else ++j;
    }
    return true;
}

std::vector<Occurrence> CombineResults(const std::vector<Occurrence>& left, const std::vector<Occurrence>& right,
                                       const CombineClause& clause, const CombineContext& context) {
    // An empty list is given one word per occurrence; otherwise the first occurrence's word count
    // is taken for all of them.
    const std::size_t leftWords = left.empty() ? 1 : left.front().size();
    const std::size_t rightWords = right.empty() ? 1 : right.front().size();
    MemoryOccurrences l(leftWords, left), r(rightWords, right);
    const std::size_t w = combinedWords(clause.kind, leftWords, rightWords);
    MemoryOccurrences before(w), after(w), out(w);
    // Stopped and EmptyRight both give an empty result.
    if (CombinePasses(l, r, clause, context, before, after) != CombineEnd::Done) return {};
    if (clause.direction == 0) {
        if (clause.kind == 0) MergeByStart(before, after, out, context.state);
        else IntersectByStart(before, after, out, context.state);
        return out.list;
    }
    return clause.direction == 1 ? before.list : after.list;
}

}  // namespace vlm::search
