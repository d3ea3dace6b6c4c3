#include "search/core/statement_syntax.h"

#include "search/core/word_folding.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace vlm::search {
namespace {

// The text of the next token from at, moving at past its closing token.
std::optional<std::string_view> readToken(std::string_view text, std::size_t& at) {
    const std::size_t open = text.find(kTokenOpen, at);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find(kTokenClose, open + kTokenOpen.size());
    if (close == std::string_view::npos) return std::nullopt;
    at = close + kTokenClose.size();
    return text.substr(open + kTokenOpen.size(), close - open - kTokenOpen.size());
}

template <std::size_t Rows>
int matchRow(std::string_view token, const std::array<std::array<std::string, 3>, Rows>& rows, std::size_t count) {
    for (std::size_t r = 0; r < count && r < Rows; ++r)
        for (const auto& text : rows[r])
            if (token == text) return static_cast<int>(r);
    return -1;
}

// Decimal conversion as the usual library call does it, clamped instead of overflowing.
int decimalValue(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\v' || s[i] == '\f')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) value = std::min<long long>(value * 10 + (s[i] - '0'), 1LL << 32);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

SearchCondition ParseCondition(std::string_view text, const ConditionKeywords& keywords) {
    const SearchCondition none{-1, -1, kNoDistance, std::string(text)};
    std::size_t at = 0;
    const auto keyword = readToken(text, at);
    if (!keyword) return none;
    const int kind = matchRow(*keyword, keywords.kinds, 4);
    if (kind < 0) return none;
    std::string operand;
    if (kind != 3) {
        const auto token = readToken(text, at);
        if (!token) return none;
        operand = std::string(*token);
    }
    const auto distance = readToken(text, at);
    if (!distance) return none;
    const int value = decimalValue(*distance);
    if (kind == 3) return {3, -1, value, std::string(text)};
    const auto direction = readToken(text, at);
    if (!direction) return none;
    const int row = matchRow(*direction, keywords.directions, 3);
    if (row < 0) return none;
    return {kind, row, value, operand};
}

void NormalizeWords(std::string& text, const NormalizeOptions& options, const SubstitutionTable& substitutes) {
    if (options.diacritics) text = normalizeArabic(text);
    if (!options.benEbn) return;
    if (text.empty() || text.back() != ' ') text += ' ';
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t blank = text.find(' ', at);
        const std::string_view piece = std::string_view(text).substr(at, blank + 1 - at);
        at = blank + 1;
        if (piece == " ") continue;
        const std::string word = trimBlanks(piece);
        const int pair = substitutes.find(removeDiacritics(word));
        out += pair >= 0 ? substitutes.to[static_cast<std::size_t>(pair)] : word;
        out += ' ';
    }
    text = std::move(out);
}

std::vector<std::string> ConditionClauses(std::string_view s, std::size_t closeAt) {
    std::vector<std::string> clauses;
    std::size_t start = closeAt + kTokenClose.size();
    if (start > s.size()) return clauses;
    for (std::size_t i = start; i <= s.size(); ++i) {
        const bool split = i < s.size() && s[i] == '+' && i >= kTokenClose.size() &&
                           s.substr(i - kTokenClose.size(), kTokenClose.size()) == kTokenClose;
        if (i == s.size() || split) {
            clauses.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return clauses;
}

void NormalizeStatement(std::string& s, const NormalizeOptions& options, const ConditionKeywords& keywords,
                        const SubstitutionTable& substitutes) {
    const std::size_t p = s.find(kTokenClose);
    if (p == std::string::npos) {
        NormalizeWords(s, options, substitutes);
        return;
    }
    const std::string s0 = s;
    if (p >= 2) {
        const std::string first = s0.substr(2, p - 2);
        std::string folded = first;
        NormalizeWords(folded, options, substitutes);
        folded.insert(0, 1, ' ');
        if (folded != first) replaceAll(s, first, folded);
    }
    if (ParseCondition(std::string_view(s0).substr(p + 1), keywords).kind == 3) return;
    for (const auto& clause : ConditionClauses(s0, p)) {
        const SearchCondition c = ParseCondition(clause, keywords);
        // A clause that does not parse has no operand to fold; folding its
        // whole text would break its tokens.
        if (c.kind < 0 || c.kind == 3) continue;
        std::string folded = c.operand;
        NormalizeWords(folded, options, substitutes);
        folded.insert(0, 1, ' ');
        replaceAll(s, c.operand, folded);
    }
}

}  // namespace vlm::search
