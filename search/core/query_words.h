#pragma once
// Splitting statements into query words, and the removal of digits, signs and
// one-character words from statements before a search.
#include "search/core/statement_syntax.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::search {

// The words of a text, each with one trailing blank. With a width limit, a
// word longer than the limit (with its blank) is left out.
std::vector<std::string> CollectQueryWords(std::string_view text, std::size_t widthLimit = 0);

struct StatementRow {
    std::string text;
    bool duplicate = false;  // left out of the statements written
};

// Keeps only the words of each row that are not ignorable. A row left
// without words, or a statement with a condition one of whose operands has
// only ignorable words, is flagged duplicate.
void FilterStatements(std::vector<StatementRow>& rows, const ConditionKeywords& keywords);

}  // namespace vlm::search
