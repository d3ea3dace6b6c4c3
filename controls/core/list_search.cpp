/*
 * Searches a report list for typed prefixes and find phrases. TypeAhead tries a binary search when
 * the column is sorted and falls back to a wrap-around row scan. FindNextInList keeps its place in
 * a ListHighlight between calls: row, column and character start, so each call continues after the
 * previous hit. It walks rows and columns in the search direction, showing percent progress and
 * asking at either end of the list whether to wrap. ShowFindHit then moves focus, and for word
 * searches the selection, to the hit.
 */
#include "controls/core/list_search.h"

#include "app/core/message_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/row_compare.h"
#include "platform/asker.h"
#include "platform/long_operation.h"

#include <Qt>

#include <algorithm>

namespace vlm::controls {

namespace {

// With restart the scan starts at the row after f, otherwise at f itself; each of n steps advances
// one row and wraps from the end to row 0. Example: n = 5, f = 4 with restart starts at row 0.
int linearTypeAhead(const ListRows& rows, int column, const std::string& typed, int f, bool restart) {
    const int n = rows.Count();
    if (!restart) --f;
    for (int i = 0; i < n; ++i) {
        if (vlm::longop::checkStop()) return -1;
        ++f;
        if (f >= n) f = 0;
        // Covers f = -1 without restart: the decrement makes -2, the increment -1, and this clamps
        // it to row 0.
        if (f < 0) f = 0;
        if (beginsWithAnyCase(rows.Text(f, column), typed)) return f;
    }
    return -1;
}

}  // namespace

int TypeAhead(const ListRows& rows, int column, const std::string& typed, int focused, bool restart, bool sorted) {
    const int n = rows.Count();
    if (n == 0 || typed.empty()) return -1;
    if (sorted) {
        // s is the row a match should be at or after: with restart, the row after the focused one.
        int s = restart ? focused + 1 : focused;
        if (s > n - 1) s = n - 1;
        if (s < 0) s = 0;
        int lo = 0, hi = n - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const std::string& cell = rows.Text(mid, column);
            if (beginsWithAnyCase(cell, typed)) {
                // A matching row before s: walks forward over adjacent matches up to s and answers
                // the last of them.
                if (mid < s) {
                    int r = mid;
                    while (r + 1 <= s && beginsWithAnyCase(rows.Text(r + 1, column), typed)) ++r;
                    return r;
                }
                // A matching row after s: walks back over adjacent matches no earlier than s and
                // answers the first of them.
                if (mid > s) {
                    int r = mid;
                    while (r - 1 >= s && beginsWithAnyCase(rows.Text(r - 1, column), typed)) --r;
                    return r;
                }
                // Without restart, a focused row that still matches is kept.
                if (!restart) return mid;
            }
            if (CompareRows(cell, typed) < 0) lo = mid + 1;
            else hi = mid - 1;
        }
        // Rows that begin with the text need not lie together in a numeric
        // order ("15" and "150" around "16"): the scan finds those.
    }
    // A sorted column whose binary search found nothing falls through to the same scan that
    // unsorted columns use.
    return linearTypeAhead(rows, column, typed, focused, restart);
}

int SortedFind(const ListRows& rows, int column, const std::string& phrase, int r) {
    const int n = rows.Count();
    // Rows before r are never examined, and an r of -1 searches from row 0.
    int lo = r < 0 ? 0 : r, hi = n - 1;
    while (lo <= hi) {
        if (vlm::controls::stopRequested()) return -1;
        const int mid = (lo + hi) / 2;
        const std::string& cell = rows.Text(mid, column);
        if (beginsWith(cell, phrase)) {
            int k = mid;
            while (k - 1 > r && beginsWith(rows.Text(k - 1, column), phrase)) --k;
            if (k > r) return k;
            // mid is the start row itself: the next matching row after it.
            return k + 1 < n && beginsWith(rows.Text(k + 1, column), phrase) ? k + 1 : -1;
        }
        if (CompareRows(cell, phrase) < 0) lo = mid + 1;
        else hi = mid - 1;
    }
    return -1;
}

ListFindResult FindNextInList(const ListFindContext& cx, FindOptions& o, ListHighlight& hl) {
    ListFindResult result;
    const ListRows& rows = *cx.rows;
    const std::vector<Acol>& columns = *cx.columns;
    const int n = rows.Count();
    const int columnCount = static_cast<int>(columns.size());
    // chosenColumn counts from 1, with 0 meaning all columns; a value past the columns resets it
    // to 0.
    if (o.chosenColumn > columnCount) o.chosenColumn = 0;
    const bool forward = o.command == kFindNext || o.command == kFindFirst;
    int r;
    switch (o.command) {
    case kFindFirst: r = -1; break;
    case kFindLast: r = n; break;
    // Find next and previous continue from the highlighted row, or from the top row when nothing
    // is highlighted.
    default: r = hl.row == -1 ? cx.topRow : hl.row; break;
    }
    // Clearing the stop flag and queued key presses keeps an earlier stop request from ending this
    // search.
    vlm::controls::stopFlag() = 0;
    vlm::longop::clearKeyPresses();
    hl.extra = 0;
    const int chosen = o.chosenColumn - 1;

    // The binary search is used only for a forward find in the sorted column when every match
    // option is exact, there is no word order, and matchPosition is nonzero.
    const bool sortedShortcut = cx.sortEnable && chosen >= 0 && chosen == cx.sortColumn && o.command == kFindNext &&
                                o.matchPosition != 0 && o.matchKashida && o.matchDiacritics && o.matchAlefHamza &&
                                o.matchCase && o.matchControl && !o.order;
    bool foundSorted = false;
    if (sortedShortcut) {
        const int hit = SortedFind(rows, chosen, o.phrase, r);
        if (hit >= 0) {
            result.row = hit;
            result.column = chosen;
            result.start = 0;
            foundSorted = true;
        }
        // Rows that begin with the phrase need not lie together in a numeric
        // order; the row-by-row search below finds those.
    }
    if (!foundSorted) {
        // 1 marks a phrase search and 0 a word search; ShowFindHit reads this.
        hl.flag = o.order ? 0 : 1;
        bool stopped = false;
        int lastPercent = -1;
        // At most n + 1 rows are visited, so the start row is searched again at the end.
        for (int done = 0; done <= n && !stopped && result.row < 0; ++done) {
            if (vlm::controls::stopRequested()) {
                stopped = true;
                break;
            }
            // Row -1 (find first) and row n (find last) only start the walk; they read as empty
            // cells and cannot match.
            const bool rowSearched = !cx.rowSearched || !rows.Valid(r) || cx.rowSearched(r);
            // Without a chosen column the search starts from the highlighted column, clamped into
            // range.
            int c = !rowSearched ? -1 : chosen >= 0 ? chosen : std::clamp(hl.column, 0, std::max(0, columnCount - 1));
            while (c >= 0 && c < columnCount) {
                const int kind = columns[static_cast<std::size_t>(c)].kind;
                const bool searched = o.saveToFile ? kindSearchedBySaveToFile(kind) : kindIsDrawn(kind);
                int hit = -1;
                if (searched) {
                    const std::string& cell = rows.Text(r, c);
                    if (!cell.empty()) {
                        if (o.order) {
                            // A word search takes at most one hit per cell: only while the cell
                            // has no hit yet.
                            if (hl.start < 0) hit = FindWordsInItem(cell, o);
                        } else {
                            const QString wide = toWide(cell);
                            // Forward starts one past the previous hit; backward starts one before
                            // it, or at the last character when start is -1.
                            int from = forward ? hl.start + 1 : (hl.start == -1 ? static_cast<int>(wide.size()) - 1 : hl.start - 1);
                            while (from >= 0 && from <= static_cast<int>(wide.size())) {
                                int extra = 0;
                                hit = FindInItem(wide, o, forward, from, static_cast<int>(wide.size()), &extra);
                                // When matchPosition is nonzero only a hit at index 0 counts;
                                // later hits are stepped past until none is left. The extra of the
                                // accepted hit is kept for its end.
                                if (hit < 0 || o.matchPosition == 0 || hit == 0) {
                                    hl.extra = extra;
                                    break;
                                }
                                from = forward ? hit + 1 : hit - 1;
                                hit = -1;
                            }
                        }
                    }
                }
                if (hit >= 0) {
                    result.row = r;
                    result.column = c;
                    result.start = hit;
                    break;
                }
                // The next column is searched from its beginning.
                hl.start = -1;
                if (chosen >= 0) break;
                // Forward moves to lower column indexes, backward to higher ones.
                c += forward ? -1 : 1;
            }
            if (result.row >= 0) break;
            if (n > 0) {
                // The status pane shows r as a percentage of n and changes only when that figure
                // rises.
                const int percent = static_cast<int>(static_cast<long long>(std::max(r, 0)) * 100 / n);
                if (percent > lastPercent) {
                    lastPercent = percent;
                    setStatusPane1(std::to_string(percent) + " %");
                }
            }
            // After n + 1 rows the search ends without asking about wrapping.
            if (done == n) break;
            if (forward) {
                if (++r >= n) {
                    if (askMessage(vlm::message::kListEndReached) == vlm::kYes) r = 0;
                    else stopped = true;
                }
            } else {
                if (--r < 0) {
                    if (askMessage(vlm::message::kListStartReached) == vlm::kYes) r = n - 1;
                    else stopped = true;
                }
            }
            hl.start = -1;
            // The next row begins at its first column in the search direction: columnCount clamps
            // to the last column, and -1 to column 0.
            hl.column = forward ? columnCount : -1;
        }
        setStatusPane1({});
        if (vlm::controls::stopFlag() != 0) stopped = true;
        // Only a stop request with no hit counts as stopped; answering No at an end of the list
        // leads to the not-found message instead.
        result.stopped = stopped && result.row < 0 && vlm::controls::stopFlag() != 0;
    }
    if (result.stopped) return result;
    hl.row = result.row;
    if (result.row < 0) {
        // Unless the context names its own message, the not-found message differs for a single
        // chosen column and for all columns.
        askMessage(cx.notFoundMessage ? cx.notFoundMessage : (chosen >= 0 ? 7 : 6), o.phrase);
        return result;
    }
    hl.column = result.column;
    hl.start = result.start;
    // The end adds the prepared phrase's wide length to the start, plus the extra that FindInItem
    // reported.
    hl.end = result.start + static_cast<int>(o.preparedWide.size()) + hl.extra;
    return result;
}

void ShowFindHit(ListRows& rows, const ListHighlight& hl) {
    if (!rows.Valid(hl.row)) return;
    // A phrase search only moves focus; a word search also makes the hit the only selected row.
    if (hl.flag) {
        rows.SetFocus(hl.row);
    } else {
        rows.SelectOnly(hl.row);
        rows.SetFocus(hl.row);
    }
}

}  // namespace vlm::controls
