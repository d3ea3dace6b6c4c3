#pragma once
// Where the entries of the contents pane stand in the main text, and which
// entry the pane selects while the caret of the main text moves.
#include "app/core/books_inf.h"

#include <vector>

namespace vlm::reader {

// A main-text entry's own position; for a commentary, footnote or
// fourth-kind entry the last character of main-text page n (n its page
// number): the first character of page n + 1 less one, or the text's last
// character when n is the last page or beyond. Never beyond the text's last
// character.
int entryMainPosition(const _Content& entry, const std::vector<PageRecord>& pages, int mainLength);

// The row to select for the caret: the last row that starts at or before it
// (the first row when none does), unless the selected row starts at that
// row's character. -1 when the selection stays.
int contentsSyncRow(const std::vector<int>& positions, int caret, int selectedRow);

}  // namespace vlm::reader
