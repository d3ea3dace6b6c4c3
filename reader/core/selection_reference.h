#pragma once
// The reference text of a selection in a book view ("title - author -
// Page 12 - 13") and its position value: the selection start in the main
// text; in the commentary and footnotes the first character of the
// main-text page that the entry holding the selection start belongs to.
#include "app/core/book_table.h"

#include <functional>
#include <string>

class CPageA;

namespace vlm::reader {

struct SelectionReference {
    std::string text;  // program code
    int positionValue = 0;
};

// uiString gives UI strings 410 (volume), 413 (page), 414 (commentary) and
// 415 (footnotes). pages holds the book's page and entry tables.
SelectionReference selectionReference(const BookTable& table, const CPageA& pages, int part, int selStart,
                                      int selEnd, const std::function<std::string(int)>& uiString);

}  // namespace vlm::reader
