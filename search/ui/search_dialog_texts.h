#pragma once
// Texts the search helper dialogs take from the interface texts: the clause
// words of the interface language and UI strings with numbers put in.
#include "search/core/condition_statements.h"
#include "search/core/statement_syntax.h"

#include <QFont>

#include <initializer_list>
#include <string>
#include <vector>

namespace vlm::search {

// Column of the keyword tables for the interface language: 0 Arabic, 1 Farsi, 2 English.
std::size_t interfaceKeywordColumn();
// The clause words of the interface language, its column of keywords among them.
ClauseTexts interfaceClauseTexts(const ConditionKeywords& keywords);

// UI string n with each "%d" replaced by the next number, in order; other
// '%' sequences stay as they are (the text is data, never a format).
std::string uiStringWithNumbers(int n, std::initializer_list<long long> numbers);

// Message 0 with that text.
void showNumberedText(int n, std::initializer_list<long long> numbers);

// Texts joined by " ، " while they fit in room pixels of the font; the
// first one that does not fit becomes "...".
std::string joinedToFit(const std::vector<std::string>& texts, const QFont& font, int room);

}  // namespace vlm::search
