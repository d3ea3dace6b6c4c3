/*
 * Splits text into blank-terminated words and uses that split to strip ignorable words from
 * statement rows. FilterStatements skips rows already flagged duplicate. A row whose text holds
 * kTokenClose is dropped when the text before the token, or the operand of one of its condition
 * clauses, has only ignorable words. Each remaining row's text is replaced by its kept words, and
 * a row left empty is flagged duplicate.
 */
#include "search/core/query_words.h"

#include "search/core/word_folding.h"

namespace vlm::search {
namespace {

// An operand with no words at all also answers true.
bool allIgnorable(std::string_view operand) {
    for (const auto& w : CollectQueryWords(operand))
        if (!isIgnorableWord(w)) return false;
    return true;
}

// Kept words keep their trailing blanks: for "ab x cd" with x ignorable the result is "ab cd ".
std::string keptWords(std::string_view text) {
    std::string out;
    for (const auto& w : CollectQueryWords(text))
        if (!isIgnorableWord(w)) out += w;
    return out;
}

}  // namespace

std::vector<std::string> CollectQueryWords(std::string_view text, std::size_t widthLimit) {
    std::vector<std::string> words;
    const auto add = [&](std::string_view piece) {
        std::string word(piece);
        // A piece that ends the text carries no blank, so one is added; every piece passed in has
        // at least one character.
        if (word.back() != ' ') word += ' ';
        if (widthLimit != 0 && word.size() > widthLimit) return;
        words.push_back(std::move(word));
    };
    std::size_t at = 0;
    // Runs of blanks give no words: for "a  b" the second blank only advances at, yielding "a "
    // and "b ".
    for (std::size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', at)) {
        if (blank > at) add(text.substr(at, blank + 1 - at));
        at = blank + 1;
    }
    if (at < text.size()) add(text.substr(at));
    return words;
}

void FilterStatements(std::vector<StatementRow>& rows, const ConditionKeywords& keywords) {
    for (auto& row : rows) {
        if (row.duplicate) continue;
        const std::size_t p = row.text.find(kTokenClose);
        bool keep = true;
        if (p != std::string::npos) {
            // The words before the token are read from the third character on; with p below 2
            // there is no such text and the row stays.
            keep = p < 2 || !allIgnorable(std::string_view(row.text).substr(2, p - 2));
            // Clauses are examined only when the text from the token on parses to a kind other
            // than 3; the first clause with an all-ignorable operand drops the row.
            if (keep && ParseCondition(std::string_view(row.text).substr(p), keywords).kind != 3)
                for (const auto& clause : ConditionClauses(row.text, p)) {
                    const SearchCondition c = ParseCondition(clause, keywords);
                    if (c.kind != 3 && allIgnorable(c.operand)) {
                        keep = false;
                        break;
                    }
                }
        }
        // A dropped row gets empty text, which turns into the duplicate flag below while row.text
        // is left unchanged.
        std::string out = keep ? keptWords(row.text) : std::string();
        if (out.empty()) row.duplicate = true;
        else row.text = std::move(out);
    }
}

}  // namespace vlm::search
