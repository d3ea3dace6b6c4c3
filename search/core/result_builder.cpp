/*
 * HitBooks counts the distinct books with hits, for one statement and for the whole run.
 * ResultBuilder takes a statement's occurrences in ascending first position and walks forward
 * through the range intervals. It gathers each unit's hits into one record, marking the unit's
 * book in HitBooks when the unit closes. Positions are appended relative to the unit's start, and
 * each record's offset follows from the hits and positions per hit written before it.
 */
#include "search/core/result_builder.h"

#include "platform/le_bytes.h"

namespace vlm::search {

void HitBooks::StartStatement() {
    // Only the statement's flags are reset; the run flags and runBooks carry over between
    // statements.
    m_statement.assign(m_books, false);
    statementBooks = 0;
}

void HitBooks::Mark(std::uint32_t unit) {
    if (m_books == 0 || unit == 0) return;
    // Units of the three parts fold onto one book: with 10 books, units 3, 13 and 23 all mark book
    // index 2.
    const std::uint32_t b = (unit - 1) % m_books;
    if (!m_statement[b]) m_statement[b] = true, ++statementBooks;
    if (!m_run[b]) m_run[b] = true, ++runBooks;
}

ResultBuilder::ResultBuilder(const std::vector<std::uint64_t>& unitEnds, const std::vector<tarray>& range,
                             std::uint32_t statement, std::uint32_t positionsPerHit, std::uint64_t offset,
                             HitBooks& books, const SearchStateFlag& state)
    : m_ends(unitEnds), m_range(range), m_statement(statement), m_perHit(positionsPerHit), m_offset(offset),
      m_books(books), m_state(state) {}

ResultBuilder::Step ResultBuilder::Add(const std::vector<std::uint64_t>& wordFirsts) {
    if (wordFirsts.empty()) return Step::Dropped;
    const std::uint64_t p = wordFirsts[0];
    while (m_interval < m_range.size() && p > m_range[m_interval].last) ++m_interval;
    // Past the last interval no later occurrence can fall inside the range, so Ended tells the
    // caller to stop.
    if (m_interval == m_range.size()) return Step::Ended;
    const tarray& interval = m_range[m_interval];
    if (p < interval.first || interval.unit == 0 || interval.unit > m_ends.size()) return Step::Dropped;
    if (interval.unit != m_unit) {
        if (m_unit != 0) {
            // A stop request is seen only at a unit change; the pending unit is then left
            // unclosed, which is why Finish is not called after Stopped.
            if (m_state.load() != kSearchRunning) return Step::Stopped;
            CloseUnit();
        }
        m_unit = interval.unit;
        m_unitHits = 0;
        m_unitStart = m_unit == 1 ? 0 : m_ends[m_unit - 2];
    }
    // An occurrence that crosses into another unit is not a hit.
    const std::uint64_t end = m_ends[m_unit - 1];
    // Every word must lie inside the unit; the first position was tested against the interval
    // alone.
    for (const std::uint64_t w : wordFirsts)
        if (w < m_unitStart || w >= end) return Step::Dropped;
    for (const std::uint64_t w : wordFirsts) appendU32(positions, static_cast<std::uint32_t>(w - m_unitStart));
    ++m_unitHits;
    return Step::Kept;
}

void ResultBuilder::CloseUnit() {
    if (m_unitHits == 0) return;
    m_books.Mark(m_unit);
    records.push_back({m_unit, m_unitHits, m_statement, m_perHit, static_cast<std::uint32_t>(m_offset)});
    // Each hit writes perHit u32 values: 5 hits of 2 words advance the offset by 40 bytes.
    m_offset += 4ull * m_unitHits * m_perHit;
    statementHits += m_unitHits;
    m_unitHits = 0;
}

void ResultBuilder::Finish() { CloseUnit(); }

}  // namespace vlm::search
