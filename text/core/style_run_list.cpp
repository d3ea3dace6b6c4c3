/*
 * Keeps the style runs as an ordered list of counts. A position is found by summing counts from
 * the front, so each operation walks the list. Restyling deletes the range and then inserts one
 * run for it, and deleting merges same-style neighbours, so adjacent runs normally differ in
 * style.
 */
#include "text/core/style_run_list.h"

#include <algorithm>

namespace vlm::text {

int StyleRunList::Total() const {
    int total = 0;
    for (const StyleRun& run : m_runs) total += run.count;
    return total;
}

void StyleRunList::Reset(int length, int style) {
    m_runs.clear();
    if (length > 0) m_runs.push_back({length, style, {}, nullptr, 0});
}

// Restyles by deleting the covered characters and inserting one run. With [A5, B5],
// SetRangeStyle(C, 2, 3) first deletes to [A2, B5]; at run A, start 2 equals its end, so C is
// inserted after it, giving [A2, C3, B5].
void StyleRunList::SetRangeStyle(int style, int start, int count) {
    if (count < 1 || start < 0) return;
    const int total = Total();
    if (start > total) return;
    // Characters beyond the end are added; those inside are restyled.
    const int inside = std::min(count, total - start);
    if (inside > 0) DeleteRunRange(start, inside);
    if (m_runs.empty()) {
        m_runs.push_back({count, style, {}, nullptr, 0});
        return;
    }
    int end = 0;
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        const int runStart = end;
        end += m_runs[i].count;
        // A run ending exactly at start is not skipped, so new text can join the run before it.
        if (end < start) continue;
        if (m_runs[i].style == style) {
            m_runs[i].count += count;
        } else if (start > runStart && start < end) {
            // The tail copies the split run's analysis and shaping along with its style.
            StyleRun tail = m_runs[i];
            tail.count = end - start;
            m_runs[i].count = start - runStart;
            m_runs.insert(m_runs.begin() + static_cast<long>(i) + 1, {count, style, {}, nullptr, 0});
            m_runs.insert(m_runs.begin() + static_cast<long>(i) + 2, tail);
        } else if (start == runStart) {
            m_runs.insert(m_runs.begin() + static_cast<long>(i), {count, style, {}, nullptr, 0});
        } else if (i + 1 < m_runs.size() && m_runs[i + 1].style == style) {
            m_runs[i + 1].count += count;
        } else {
            m_runs.insert(m_runs.begin() + static_cast<long>(i) + 1, {count, style, {}, nullptr, 0});
        }
        return;
    }
}

// Returns false, changing nothing, when start is negative or the range runs past the end; a count
// below 1 succeeds with no change. [A2, B3, A4] deleting 2..4 empties B, and the two A runs merge
// into [A6].
bool StyleRunList::DeleteRunRange(int start, int count) {
    if (count < 1) return true;
    if (start < 0 || count > Total() - start) return false;
    int runStart = 0;
    std::size_t i = 0;
    while (i < m_runs.size() && runStart + m_runs[i].count <= start) runStart += m_runs[i++].count;
    const std::size_t before = i;  // the run holding start
    int left = count;
    while (left > 0 && i < m_runs.size()) {
        const int from = std::max(start - runStart, 0);
        const int take = std::min(m_runs[i].count - from, left);
        m_runs[i].count -= take;
        left -= take;
        // Advances by the run's length before the deletion.
        runStart += m_runs[i].count + take;
        ++i;
    }
    // Drop emptied runs, then merge neighbours the deletion brought together.
    std::erase_if(m_runs, [](const StyleRun& run) { return run.count == 0; });
    const std::size_t seam = before == 0 ? 0 : before - 1;
    // Only the runs around the deletion point, from one before to one after, are checked for
    // merging.
    for (std::size_t k = seam; k + 1 < m_runs.size() && k <= before + 1; ++k) {
        if (m_runs[k].style == m_runs[k + 1].style) {
            m_runs[k].count += m_runs[k + 1].count;
            m_runs.erase(m_runs.begin() + static_cast<long>(k) + 1);
            --k;
        }
    }
    return true;
}

// Grows the first run whose end reaches position, so a position on a boundary grows the run before
// it: [A3, B4] at 3 grows A. A list with no runs gets a style 0 run.
void StyleRunList::ExtendRunAt(int position, int count) {
    if (count < 1) return;
    if (m_runs.empty()) {
        m_runs.push_back({count, 0, {}, nullptr, 0});
        return;
    }
    int end = 0;
    for (StyleRun& run : m_runs) {
        end += run.count;
        if (end >= position) {
            run.count += count;
            return;
        }
    }
    m_runs.back().count += count;
}

int StyleRunList::StyleAt(int position) const {
    int end = 0;
    for (const StyleRun& run : m_runs) {
        end += run.count;
        // With runs present, a negative position gives style 0; a position at or past the total,
        // or a list with no runs, also gives 0.
        if (position < end) return position < 0 ? 0 : run.style;
    }
    return 0;
}

}  // namespace vlm::text
