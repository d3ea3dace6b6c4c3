#include "search/core/statement_syntax.h"

#include "search/core/word_folding.h"

#include "app/core/token_separation.h"

#include <algorithm>
#include <climits>
#include <functional>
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

// Where the clauses after the first operand's closing token at closeAt
// start and end: each runs to a '+' that follows a closing token, or to the end.
std::vector<std::pair<std::size_t, std::size_t>> clauseSpans(std::string_view s, std::size_t closeAt) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t start = closeAt + kTokenClose.size();
    if (start > s.size()) return spans;
    for (std::size_t i = start; i <= s.size(); ++i) {
        const bool split = i < s.size() && s[i] == '+' && i >= kTokenClose.size() &&
                           s.substr(i - kTokenClose.size(), kTokenClose.size()) == kTokenClose;
        if (i == s.size() || split) {
            spans.emplace_back(start, i);
            start = i + 1;
        }
    }
    return spans;
}

// The offset of a parsed clause's operand in its text: the second token.
std::size_t operandOffset(std::string_view clause) {
    std::size_t at = 0;
    if (!readToken(clause, at)) return std::string_view::npos;
    const std::size_t open = clause.find(kTokenOpen, at);
    return open == std::string_view::npos ? open : open + kTokenOpen.size();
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
    for (const auto& [begin, end] : clauseSpans(s, closeAt)) clauses.emplace_back(s.substr(begin, end - begin));
    return clauses;
}

namespace {

// Each operand is changed where it stands, once, so the change never
// reaches into the tokens, the keywords or another operand.
void changeOperands(std::string& s, const ConditionKeywords& keywords,
                    const std::function<std::string(const std::string&)>& change) {
    const std::size_t p = s.find(kTokenClose);
    const std::string s0 = std::move(s);
    s.clear();
    std::size_t copied = 0;
    const auto replaceAt = [&](std::size_t at, std::size_t length, const std::string& text) {
        s.append(s0, copied, at - copied);
        s += text;
        copied = at + length;
    };
    if (p >= 2) replaceAt(2, p - 2, change(s0.substr(2, p - 2)));
    if (ParseCondition(std::string_view(s0).substr(p + 1), keywords).kind != 3) {
        for (const auto& [begin, end] : clauseSpans(s0, p)) {
            const std::string_view clause = std::string_view(s0).substr(begin, end - begin);
            const SearchCondition c = ParseCondition(clause, keywords);
            // A clause that does not parse has no operand to change; changing
            // its whole text would break its tokens.
            if (c.kind < 0 || c.kind == 3) continue;
            replaceAt(begin + operandOffset(clause), c.operand.size(), change(c.operand));
        }
    }
    s.append(s0, copied, std::string::npos);
}

}  // namespace

// A statement grows by one blank per operand whatever its operands hold
// (folding by search and replace over the whole statement doubled every
// blank for each blank operand, and could reach into keywords and other
// operands).
void NormalizeStatement(std::string& s, const NormalizeOptions& options, const ConditionKeywords& keywords,
                        const SubstitutionTable& substitutes) {
    if (s.find(kTokenClose) == std::string::npos) {
        NormalizeWords(s, options, substitutes);
        return;
    }
    changeOperands(s, keywords, [&](const std::string& operand) {
        std::string f = operand;
        NormalizeWords(f, options, substitutes);
        f.insert(0, 1, ' ');
        return f;
    });
}

void SeparateStatementSigns(std::string& s, const ConditionKeywords& keywords) {
    if (s.find(kTokenClose) == std::string::npos) {
        s = SeparateTokens(s);
        return;
    }
    changeOperands(s, keywords, [](const std::string& operand) { return SeparateTokens(operand); });
}

}  // namespace vlm::search
