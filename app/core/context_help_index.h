#pragma once
// The context-help index: 58-byte records of a ten-character key and the
// start and end offsets (8-character decimal fields) of its passage in the
// Arabic (10-25), Farsi (26-41) and English (42-57) HTML help texts.
#include "app/core/help_topic_key.h"

#include <string>
#include <string_view>
#include <vector>

namespace vlm {

constexpr std::size_t kContextRecordSize = 58;

// The HTML ranges of key for the interface language (1 Arabic, 9 English,
// 41 Farsi), every matching record in file order; an empty field ends the
// scan. A trailing part record is ignored.
std::vector<TopicRange> ContextRanges(std::string_view indexBytes, std::string_view key, int language);

struct ContextRecord {
    std::string key;
    std::optional<TopicRange> arabic, farsi, english;
};
std::string ContextRecordBytes(const ContextRecord& record);

// The passages of key in the help tree (nodes whose id is the key, their
// HTML ranges) or, when no node has it, in the index: the page head, every
// passage trimmed, the tail.
std::string HelpKeyPage(std::string_view head, std::string_view html, const std::vector<std::string>& nodeKeys,
                        std::string_view indexBytes, std::string_view key, int language);

}  // namespace vlm
