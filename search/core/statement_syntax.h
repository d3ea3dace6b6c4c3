#pragma once
// Search statements on 8-bit byte strings: the tokens a statement with a
// condition wraps its parts in, the parsing of one condition clause, and the
// text folding applied to statements before a search.
#include "search/core/word_forms_file.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::search {

inline const std::string kTokenOpen("\x8B\x9D", 2);
inline const std::string kTokenClose("\x9D\x9B", 2);

inline constexpr int kNoDistance = 10000001;

struct SearchCondition {
    int kind = -1;       // 0 to 3; -1 when the clause does not parse
    int direction = -1;  // 0 either side, 1 before, 2 after; -1 when absent
    int distance = kNoDistance;
    std::string operand; // the second operand, or the whole clause
};

// Keyword texts of all three interface languages, as the shared services
// hold them: kinds[row][column], directions[row][column].
struct ConditionKeywords {
    std::array<std::array<std::string, 3>, 6> kinds;
    std::array<std::array<std::string, 3>, 3> directions;
};

struct NormalizeOptions {
    bool diacritics = false;  // fold marks and letter variants
    bool benEbn = false;      // replace words by their substitutes
};

SearchCondition ParseCondition(std::string_view text, const ConditionKeywords& keywords);

void NormalizeWords(std::string& text, const NormalizeOptions& options, const SubstitutionTable& substitutes);

// Folds a plain statement whole; in a statement with a condition only the
// operands are folded, so the tokens and keywords stay intact.
void NormalizeStatement(std::string& statement, const NormalizeOptions& options, const ConditionKeywords& keywords,
                        const SubstitutionTable& substitutes);

// Puts a blank between a sign and the word it is glued to, in a plain
// statement whole and in a statement with a condition in its operands only,
// as the converter separates the books' text (app/core/token_separation.h):
// a phrase copied from a book then finds itself.
void SeparateStatementSigns(std::string& statement, const ConditionKeywords& keywords);

// The clauses after the first operand's closing token at p: each runs to a
// '+' that follows a closing token, or to the end.
std::vector<std::string> ConditionClauses(std::string_view statement, std::size_t closeAt);

}  // namespace vlm::search
