/*
 * Builds the search range state from the range sheet's choices. An IntervalMaker turns each
 * unit-relative entry or whole unit into an absolute interval, checking the unit against the unit
 * table, and collects the intervals in selection order. prepareSearchRange then turns that list
 * into the range the state keeps. The book choices and the named and card entries are copied into
 * the state as given, including entries that produced no interval.
 */
#include "search/core/range_building.h"

#include "search/core/search_range.h"

namespace vlm::search {
namespace {

using vlm::search::RangeOther;

class IntervalMaker {
public:
    explicit IntervalMaker(const RangeUnits& units) : m_units(units) {}

    void whole(std::uint64_t unit) {
        // Units are 1-based; unit 0 and units past the table's end are skipped without notice.
        if (unit == 0 || unit > m_units.unitEnds.size()) return;
        m_out.push_back(wholeUnit(static_cast<std::uint32_t>(unit), m_units.unitEnds));
    }
    // start and end relative to the unit; end 0 runs to the unit's end.
    void relative(std::uint32_t unit, std::uint32_t start, std::uint32_t end) {
        if (unit == 0 || unit > m_units.unitEnds.size()) return;
        // A unit starts where the previous one ends, and unit 1 starts at 0: with unitEnds {100,
        // 250}, unit 2 covers 100 to 249.
        const std::uint64_t s = unit == 1 ? 0 : m_units.unitEnds[unit - 2];
        const std::uint64_t e = m_units.unitEnds[unit - 1];
        // An empty or reversed relative interval gives nothing; end 0 is exempt from this test
        // because it means the unit's end.
        if (end != 0 && end <= start) return;
        // Ends are stored inclusive, hence the minus one: unit 2 with start 5 and end 20 gives 105
        // to 119, and with end 0 it gives 105 to 249. An end value of 0 in the table gives last 0
        // instead of wrapping.
        m_out.push_back({unit, s + start, end == 0 ? (e == 0 ? 0 : e - 1) : s + end - 1});
    }
    std::vector<tarray>& out() { return m_out; }

private:
    const RangeUnits& m_units;
    std::vector<tarray> m_out;
};

bool flagOf(const std::vector<std::uint8_t>& flags, std::uint32_t book) {
    return book >= 1 && book <= flags.size() && flags[book - 1] != 0;
}

}  // namespace

vlm::search::SearchRangeState BuildSearchRange(const RangeSelection& sel, const RangeUnits& units) {
    vlm::search::SearchRangeState state;
    // Footnotes of book b are unit b + B and its commentary is unit b + 2B, the second and third
    // blocks of the table.
    const std::uint64_t B = units.books;
    IntervalMaker make(units);
    for (const auto& n : sel.named) make.relative(n.unit, n.start, n.end);
    for (const auto& b : sel.books) {
        state.g_aRangeBooks.push_back(b.choice);
        if (b.book == 0 || b.book > B) continue;
        make.whole(b.book);
        // Part choices are compared with the character '1'; any other value leaves that part out.
        if (b.choice.footnotes == '1') make.whole(b.book + B);
        if (b.choice.commentary == '1') make.whole(b.book + 2 * B);
    }
    for (const auto& e : sel.beliefs) {
        if (e.unit == 0 || e.unit > B) continue;
        make.relative(e.unit, e.start, e.end);
        // A beliefs entry takes its book's footnotes and commentary whole whenever the book has
        // them, whatever the entry's own start and end.
        if (flagOf(units.hasFootnotes, e.unit)) make.whole(e.unit + B);
        if (flagOf(units.hasCommentary, e.unit)) make.whole(e.unit + 2 * B);
    }
    for (const auto& c : sel.cards) make.relative(c.unit, c.start, c.end);

    state.g_nRangeBeliefs = static_cast<std::uint32_t>(sel.beliefs.size());
    state.g_aRangeOthers = sel.named;
    state.g_aRangeOthers.insert(state.g_aRangeOthers.end(), sel.cards.begin(), sel.cards.end());
    // The intervals are moved out of make, so make's list is not read after this call.
    for (const auto& t : prepareSearchRange(std::move(make.out()), units.unitEnds))
        state.m_aSearchRange.push_back({t.unit, t.first, t.last});
    return state;
}

}  // namespace vlm::search
