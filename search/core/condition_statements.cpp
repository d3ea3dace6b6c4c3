/*
 * Builds the statement texts of the conditions dialog from pieces wrapped in token marks: one
 * clause from the interface texts, every ordering of a statement's words, prefix forms of a first
 * word, and for each input the statements of the chosen choice. BuildConditionStatements splits
 * each input with CollectQueryWords and handles one-word and several-word inputs differently.
 * Every result passes through one emitter that records it and asks stop.
 */
#include "search/core/condition_statements.h"

#include "search/core/query_words.h"
#include "search/core/statement_syntax.h"
#include "search/core/word_folding.h"

#include <algorithm>
#include <numeric>

namespace vlm::search {
namespace {

std::string token(const std::string& text) { return kTokenOpen + text + kTokenClose; }

// The text of a clause's first token: its keyword.
std::string keywordOf(const std::string& clause) {
    // The answer is empty when the clause has no opening mark, or no closing mark after it.
    const std::size_t open = clause.find(kTokenOpen);
    if (open == std::string::npos) return {};
    const std::size_t close = clause.find(kTokenClose, open + kTokenOpen.size());
    if (close == std::string::npos) return {};
    return clause.substr(open + kTokenOpen.size(), close - open - kTokenOpen.size());
}

std::string operandToken(const std::string& text) { return token(" " + text + " "); }

// First operand, the first clause and '+' with each later one.
std::string withClauses(const std::string& operand, const std::vector<std::string>& clauses) {
    // No '+' goes between the operand and the first clause: operand x with clauses A and B gives
    // the operand token, then A, '+', B.
    std::string s = operandToken(operand);
    for (std::size_t i = 0; i < clauses.size(); ++i) {
        if (i > 0) s += '+';
        s += clauses[i];
    }
    return s;
}

}  // namespace

std::string ConditionClause(int choice, int direction, std::uint32_t distance, const std::string& operand,
                            const ClauseTexts& texts) {
    // A choice outside 0-5 gives an empty clause.
    if (choice < 0 || choice > 5) return {};
    const std::string keyword = token(texts.kinds[static_cast<std::size_t>(choice)]);
    const std::string d = token(std::to_string(distance));
    switch (choice) {
    case kChoiceNear:
    case kChoiceNotNear: {
        // A direction outside 0-2 still writes a direction token, wrapped around empty text.
        const std::string dir = direction >= 0 && direction < 3 ? texts.directions[static_cast<std::size_t>(direction)] : std::string();
        return texts.lead + keyword + operandToken(operand) + texts.beforeDistance + d + texts.afterDistance + token(dir);
    }
    case kChoicePhraseWithin:
    case kChoiceOrderingsWithin: return texts.lead + keyword + texts.beforeDistance + d + texts.afterDistance;
    case kChoiceOrderings: return texts.lead + keyword;
    default: return {};
    }
}

std::vector<std::vector<std::size_t>> WordOrderings(std::size_t words) {
    std::vector<std::vector<std::size_t>> out;
    std::vector<std::size_t> order(words);
    std::iota(order.begin(), order.end(), 0);
    // Lexicographic order of the index lists is the placing order.
    do out.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));
    return out;
}

std::vector<std::string> PrefixForms(const std::string& statement, const std::vector<std::string>& prefixes) {
    const auto words = CollectQueryWords(statement);
    std::vector<std::string> out;
    if (words.empty()) return out;
    std::string rest;
    // The later words are joined as CollectQueryWords returns them, with no separator added. Only
    // the first word is trimmed, and one blank is written after it.
    for (std::size_t i = 1; i < words.size(); ++i) rest += words[i];
    const std::string first = trimBlanks(words[0]);
    for (const auto& p : prefixes)
        if (!p.empty()) out.push_back(p + first + " " + rest);
    return out;
}

ConditionBuild BuildConditionStatements(std::vector<ConditionInput>& inputs, int choice,
                                        const std::vector<std::string>& clauses, const ClauseTexts& texts,
                                        const std::vector<std::string>& prefixes, const std::function<bool()>& stop) {
    ConditionBuild build;
    const bool orderings = choice == kChoiceOrderings || choice == kChoiceOrderingsWithin;
    if (orderings)
        for (const auto& in : inputs)
            if (CollectQueryWords(in.text).size() > kMaxOrderingWords) {
                build.tooManyWords = true;
                return build;
            }
    const auto emit = [&](std::string s) {
        // The output is kept even when stop then answers true. The false return makes every caller
        // leave at once.
        build.outputs.push_back(std::move(s));
        if (stop && stop()) build.stopped = true;
        return !build.stopped;
    };
    // Rows whose keyword is not the phrase keyword: the ones a one-word input can use.
    std::vector<std::string> wordClauses;
    for (const auto& c : clauses)
        if (keywordOf(c) != texts.kinds[3]) wordClauses.push_back(c);

    for (auto& in : inputs) {
        const auto words = CollectQueryWords(in.text);
        if (words.empty()) continue;
        // A one-word input never gets orderings. With any choice but prefix forms it takes only
        // the word clauses, and when there are none it produces nothing and stays unused.
        if (words.size() == 1) {
            if (choice == kChoicePrefixForms) {
                in.used = true;
                if (!emit(in.text)) return build;
                for (auto& p : PrefixForms(in.text, prefixes))
                    if (!emit(std::move(p))) return build;
            } else if (!wordClauses.empty()) {
                in.used = true;
                if (!emit(withClauses(in.text, wordClauses))) return build;
            }
            continue;
        }
        // used is set before the first emit, so an input whose statement triggered the stop still
        // counts as used.
        in.used = true;
        if (orderings) {
            for (const auto& order : WordOrderings(words.size())) {
                std::string s;
                for (std::size_t i : order) s += words[i];
                // The joined words are trimmed before they become the operand token.
                if (choice == kChoiceOrderingsWithin) s = withClauses(trimBlanks(s), clauses);
                if (!emit(std::move(s))) return build;
            }
        } else if (choice == kChoicePrefixForms) {
            if (!emit(in.text)) return build;
            for (auto& p : PrefixForms(in.text, prefixes))
                if (!emit(std::move(p))) return build;
        } else if (!emit(withClauses(in.text, clauses))) {
            return build;
        }
    }
    return build;
}

}  // namespace vlm::search
