/*
 * Splits help topic keys and links into ids and character ranges, and cuts pieces out of the help
 * texts. Every field reader trims blanks first. It gives nothing rather than a partial value, so a
 * short or malformed key gives no range instead of a wrong one.
 */
#include "app/core/help_topic_key.h"

#include <charconv>

namespace vlm {
namespace {

// NUL counts as blank, so fields padded with zero bytes trim the same way as space-padded ones.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A range is two adjacent 8-character fields; if either fails there is no range.
std::optional<TopicRange> rangeAt(std::string_view key, std::size_t pos) {
    const auto start = KeyField(key, pos, 8);
    const auto end = KeyField(key, pos + 8, 8);
    if (!start || !end) return std::nullopt;
    return TopicRange{*start, *end};
}

}  // namespace

std::optional<int> KeyField(std::string_view key, std::size_t pos, std::size_t width) {
    if (pos >= key.size()) return std::nullopt;
    const std::string_view field = trim(key.substr(pos, width));
    if (field.empty()) return std::nullopt;
    int value = 0;
    // The whole trimmed field must be digits. "12ab" stops early and "-5" parses as negative, so
    // both are refused; "  120   " gives 120.
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size() || value < 0) return std::nullopt;
    return value;
}

std::string TopicId(std::string_view key) { return std::string(trim(key.substr(0, 10))); }

std::optional<TopicRange> HtmlRange(std::string_view key) { return rangeAt(key, 10); }
std::optional<TopicRange> PlainRange(std::string_view key) { return rangeAt(key, 26); }

std::string LinkedTopicId(std::string_view url) {
    static constexpr std::string_view kAnchor = "#VLM2S_";
    const std::size_t at = url.find(kAnchor);
    if (at == std::string_view::npos) return {};
    // For "x.htm#VLM2S_42" the id "42" is padded to "0000000042"; an id of ten or more characters
    // is kept whole.
    std::string id(url.substr(at + kAnchor.size()));
    if (id.size() < 10) id.insert(0, 10 - id.size(), '0');
    return std::string(trim(id));
}

std::string TrimmedSlice(std::string_view text, int start, int end) {
    // substr cuts an end past the text at the text's end, so only the start must lie inside the
    // text and the end must be above the start.
    if (start < 0 || end <= start || static_cast<std::size_t>(start) >= text.size()) return {};
    return std::string(trim(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))));
}

std::optional<std::string> HelpHead(std::string_view html) {
    const std::size_t at = html.find("<a name=\"");
    if (at == std::string_view::npos) return std::nullopt;
    return std::string(html.substr(0, at));
}

}  // namespace vlm
