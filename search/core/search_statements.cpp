/*
 * Prepares a search statement list in passes and estimates the disk a run of it can need.
 * PrepareSearchStatements splits signs from words in every statement. When both tables are given,
 * it folds each statement and keeps the original when folding empties it. It then pads each
 * statement with one trailing blank, marks repeats, optionally filters digits and returns the
 * unmarked rows. SearchSpaceNeeded collects the distinct query words and adds a tripled 16-byte
 * cost per occurrence to a fixed base. Both functions call stopAt before each step and return
 * nullopt as soon as it answers true.
 */
#include "search/core/search_statements.h"

#include "search/core/query_words.h"

#include <set>

namespace vlm::search {
namespace {

// An operand the folding emptied: the tokens around one or three blanks.
bool emptiedOperand(const std::string& s) {
    // Matches kTokenOpen, then exactly one or three blanks, then kTokenClose; a bracketed operand
    // that still holds text does not match.
    return s.find(kTokenOpen + " " + kTokenClose) != std::string::npos ||
           s.find(kTokenOpen + "   " + kTokenClose) != std::string::npos;
}

}  // namespace

std::optional<std::vector<std::string>> PrepareSearchStatements(std::vector<std::string> statements,
                                                                const StatementPreparation& o,
                                                                std::vector<std::size_t>* sources) {
    // The books keep their signs as words of their own: so does a statement.
    static const ConditionKeywords kNoKeywords;
    // Sign separation runs on every statement whatever the options; without a keyword table an
    // empty static ConditionKeywords is passed instead.
    for (std::string& s : statements) SeparateStatementSigns(s, o.keywords ? *o.keywords : kNoKeywords);
    // Folding needs both tables: if either is missing, the statements pass unfolded even when
    // diacritics or benEbn is set.
    if ((o.benEbn || o.diacritics) && o.keywords && o.substitutes) {
        const NormalizeOptions fold{o.diacritics, o.benEbn};
        for (std::size_t i = 0; i < statements.size(); ++i) {
            // stopAt sees the index before work on that statement, so three statements give (0,3),
            // (1,3), (2,3); true throws away all work done so far.
            if (o.stopAt && o.stopAt(i, statements.size())) return std::nullopt;
            const std::string copy = statements[i];
            std::string& s = statements[i];
            NormalizeStatement(s, fold, *o.keywords, *o.substitutes);
            // The original text comes back when folding left it empty or a single blank while
            // digits are kept, or when it emptied a bracketed operand; with ignoreDigits an
            // emptied statement stays for FilterStatements.
            if (((s.empty() || s == " ") && !o.ignoreDigits) || emptiedOperand(s)) s = copy;
        }
    }
    std::vector<StatementRow> rows;
    rows.reserve(statements.size());
    std::set<std::string> seen;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        if (o.stopAt && o.stopAt(i, statements.size())) return std::nullopt;
        std::string& s = statements[i];
        // Padding before the duplicate test makes "x" and "x " equal; an empty statement becomes "
        // ".
        if (s.empty() || s.back() != ' ') s += ' ';
        const bool duplicate = !seen.insert(s).second;
        rows.push_back({std::move(s), duplicate});
    }
    // Filtering runs before duplicates are dropped, so the indexes written to sources stay
    // positions in the input list.
    if (o.ignoreDigits && o.keywords) FilterStatements(rows, *o.keywords);
    std::vector<std::string> out;
    if (sources) sources->clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].duplicate) continue;
        out.push_back(std::move(rows[i].text));
        // sources gets the input index, skipped duplicates included: inputs A, A, B give 0 and 2.
        if (sources) sources->push_back(i);
    }
    return out;
}

std::optional<std::uint64_t> SearchSpaceNeeded(
    const std::vector<std::string>& statements,
    const std::function<std::uint64_t(const std::string& word)>& occurrences,
    const std::function<bool(std::size_t done, std::size_t total)>& stopAt) {
    // Each occurrence costs 16 bytes written three times, so a word with 1,000 occurrences adds
    // 48,000 bytes to the 1,000,000 base.
    constexpr std::uint64_t kCopies = 3, kRecord = 16, kSmallFiles = 1'000'000;
    std::set<std::string> words;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        if (stopAt && stopAt(i, statements.size())) return std::nullopt;
        const std::string& s = statements[i];
        // The tokens and clause joints are no words of the index.
        std::string plain;
        for (const char c : s) {
            const auto b = static_cast<unsigned char>(c);
            // These three byte values and '+' become blanks, so they separate words instead of
            // joining them.
            plain += (b == 0x8B || b == 0x9D || b == 0x9B || c == '+') ? ' ' : c;
        }
        // words is a set: a word used in several statements is counted once.
        for (auto& w : CollectQueryWords(plain)) words.insert(std::move(w));
    }
    std::uint64_t total = kSmallFiles;
    std::size_t done = 0;
    for (const auto& w : words) {
        // Each word is looked up in the index: a pass of its own.
        if (stopAt && stopAt(done++, words.size())) return std::nullopt;
        total += kCopies * kRecord * occurrences(w);
    }
    return total;
}

}  // namespace vlm::search
