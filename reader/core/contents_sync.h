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

// The row to select for a caret in text part `part` (0 the main text):
// among the rows whose entries belong to that part (rowParts, the part of
// each row), the last that starts at or before the caret (the first of them
// when none does), unless the selected row starts at that row's character.
// A selected row of another part stays while the caret stands at its place,
// where choosing it put the caret. -1 when the selection stays.
int contentsSyncRow(const std::vector<int>& positions, const std::vector<int>& rowParts, int part, int caret,
                    int selectedRow);

}  // namespace vlm::reader
