#pragma once
// The key of a help topic node: the ten-character topic id, then blank-padded
// decimal character offsets of the topic in the HTML help text (10-17, 18-25)
// and in the plain help text (26-33, 34-41).
#include <optional>
#include <string>
#include <string_view>

namespace vlm {

struct TopicRange {
    int start = 0;
    int end = 0;
};

// The key length of the help topic tree file: the plain-text offsets end at
// character 41, beyond the 29 characters of the other trees.
constexpr int kHelpTreeKeyLength = 42;

// A decimal field of width characters at pos, trimmed; nothing when it is
// empty, not a number or outside the key.
std::optional<int> KeyField(std::string_view key, std::size_t pos, std::size_t width);

// The topic id: the first ten characters, trimmed.
std::string TopicId(std::string_view key);
std::optional<TopicRange> HtmlRange(std::string_view key);
std::optional<TopicRange> PlainRange(std::string_view key);

// The id after "#VLM2S_" in a link, right-aligned in ten characters with '0'
// filling the left, then trimmed; empty when the link has no such anchor.
std::string LinkedTopicId(std::string_view url);

// Characters [start, end) of text, cut at its end, with blanks trimmed off
// both ends; empty for a range outside it.
std::string TrimmedSlice(std::string_view text, int start, int end);

// The part of the HTML help text before its first "<a name=\"": the head
// of every page; nothing when the text has no anchor.
std::optional<std::string> HelpHead(std::string_view html);

// The end of every help page.
inline constexpr std::string_view kHelpTail = "</body>\r\n</html>";

}  // namespace vlm
