/*
 * Finds the HTML passages of a help key and builds a help page from them. ContextRanges reads the
 * context-help index as fixed 58-byte records and picks the start and end fields of the asked
 * language, and ContextRecordBytes writes a record in that same layout. HelpKeyPage takes passages
 * from the help-tree node keys first and falls back on the index only when no node carries the
 * key.
 */
#include "app/core/context_help_index.h"

#include <cstdio>

namespace vlm {

std::vector<TopicRange> ContextRanges(std::string_view indexBytes, std::string_view key, int language) {
    // Language 9 takes the English fields at 42, 41 the Farsi fields at 26, and any other value
    // the Arabic fields at 10.
    const std::size_t at = language == 9 ? 42 : language == 41 ? 26 : 10;
    std::vector<TopicRange> ranges;
    // The loop condition drops a trailing record shorter than 58 bytes.
    for (std::size_t r = 0; r + kContextRecordSize <= indexBytes.size(); r += kContextRecordSize) {
        const std::string_view record = indexBytes.substr(r, kContextRecordSize);
        if (TopicId(record.substr(0, 10)) != key) continue;
        const auto start = KeyField(record, at, 8);
        const auto end = KeyField(record, at + 8, 8);
        // A field KeyField cannot read stops the whole scan, so the records after it are never
        // looked at.
        if (!start || !end) break;
        ranges.push_back({*start, *end});
    }
    return ranges;
}

std::string ContextRecordBytes(const ContextRecord& record) {
    std::string out = record.key;
    // resize pads a short key with spaces and cuts a longer one, so the key always fills bytes
    // 0-9.
    out.resize(10, ' ');
    // The order Arabic, Farsi, English puts the fields at 10, 26 and 42, as ContextRanges expects:
    // 10 + 3 × 16 = 58 bytes.
    for (const auto* range : {&record.arabic, &record.farsi, &record.english}) {
        char field[20];
        // An absent range, like a negative offset, is written as eight spaces.
        for (const int v : {*range ? (*range)->start : -1, *range ? (*range)->end : -1}) {
            if (v < 0) std::snprintf(field, sizeof field, "%8s", "");
            else std::snprintf(field, sizeof field, "%8d", v);
            out.append(field, 8);
        }
    }
    return out;
}

std::string HelpKeyPage(std::string_view head, std::string_view html, const std::vector<std::string>& nodeKeys,
                        std::string_view indexBytes, std::string_view key, int language) {
    std::string page(head);
    bool matched = false;
    for (const std::string& k : nodeKeys) {
        // Nodes with an empty topic id never match, even an empty key.
        if (TopicId(k).empty() || TopicId(k) != key) continue;
        const auto range = HtmlRange(k);
        // A node without an HTML range ends the loop, and passages already added stay on the page.
        if (!range) break;
        page += TrimmedSlice(html, range->start, range->end);
        matched = true;
    }
    // The index is read only when no node matched at all.
    if (!matched)
        for (const TopicRange& r : ContextRanges(indexBytes, key, language)) page += TrimmedSlice(html, r.start, r.end);
    page += kHelpTail;
    return page;
}

}  // namespace vlm
