#pragma once
// Type-ahead and find over the rows of a report list. On the column the rows
// are sorted by, both walk the rows with the sort's own order, so a number
// typed and a number searched land on the same row.
#include "controls/core/find_options.h"
#include "controls/core/list_columns.h"
#include "controls/core/list_rows.h"

#include <functional>
#include <string>
#include <vector>

namespace vlm::controls {

// The find result shown as a highlighted range inside a cell.
struct ListHighlight {
    int flag = 0;
    int row = -1;
    int column = 0;
    int start = -1;
    int end = -1;
    int extra = 0;

    void Clear(int columnCount) {
        flag = 0;
        row = -1;
        column = columnCount;
    }
};

// The row type-ahead finds (the list selects it and gives it the focus), or
// -1. A row matches when its cell begins with typed, Latin letters of either
// case alike. sorted: the rows are sorted by column (binary search, then the
// wrapping scan when it finds nothing).
int TypeAhead(const ListRows& rows, int column, const std::string& typed, int focused, bool restart, bool sorted);

// The first row after r (r + 1 at the earliest) on the sorted column whose
// cell begins with phrase; -1 when the binary search finds none.
int SortedFind(const ListRows& rows, int column, const std::string& phrase, int r);

struct ListFindContext {
    const ListRows* rows = nullptr;
    const std::vector<Acol>* columns = nullptr;
    int topRow = 0;
    bool sortEnable = false;
    int sortColumn = 0;
    int notFoundMessage = 0;                  // 0: 7 with a chosen column, else 6
    std::function<bool(int row)> rowSearched; // empty: every row
};

struct ListFindResult {
    int row = -1;
    int column = -1;
    int start = -1;
    bool stopped = false;
};

// One find step with the options' command from the highlight; asks 101/102 at
// the ends and shows 6 or 7 when nothing is found. Updates the highlight.
ListFindResult FindNextInList(const ListFindContext& context, FindOptions& options, ListHighlight& highlight);

// Moves focus (highlight flag set) or selection and focus (Order) to the hit.
void ShowFindHit(ListRows& rows, const ListHighlight& highlight);

}  // namespace vlm::controls
