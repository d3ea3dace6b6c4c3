/*
 * Builds the byte images of indexed string tables and message files. An indexed table is count+1
 * u32 end offsets followed by the strings run together. A message file is such a table of texts,
 * then fixed-size records whose caption offsets point into a caption block appended last.
 */
#include "tools/builder/language_files.h"

#include "platform/le_bytes.h"

namespace vlm::builder {

std::string indexedStringBytes(const std::vector<std::string>& strings) {
    std::string bytes;
    // The first offset skips the count+1 offsets themselves. For example, "ab" and "c" give
    // offsets 12, 14 and 15, followed by "abc".
    std::uint32_t offset = static_cast<std::uint32_t>(4 * (strings.size() + 1));
    appendU32(bytes, offset);
    for (const auto& s : strings) {
        offset += static_cast<std::uint32_t>(s.size());
        appendU32(bytes, offset);
    }
    for (const auto& s : strings) bytes += s;
    return bytes;
}

std::string messageFileBytes(const std::vector<MessageEntry>& messages) {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    std::string bytes = indexedStringBytes(texts);
    // Captions start after the text table and after every record, the closing one included, hence
    // messages.size()+1 records.
    std::uint32_t captionOffset =
        static_cast<std::uint32_t>(bytes.size() + (messages.size() + 1) * MessageRecord::kSize);
    for (const auto& m : messages) {
        MessageRecord r = m.record;
        r.captionOffset = captionOffset;
        r.appendTo(bytes);
        captionOffset += static_cast<std::uint32_t>(m.caption.size());
    }
    MessageRecord closing;
    closing.focusId = 0;
    closing.captionOffset = captionOffset;
    closing.appendTo(bytes);
    for (const auto& m : messages) bytes += m.caption;
    return bytes;
}

}  // namespace vlm::builder
