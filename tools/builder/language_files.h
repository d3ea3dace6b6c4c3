#pragma once
// Writers of the caption, UI-string and message files.
#include "app/core/message_catalogue.h"

#include <string>
#include <vector>

namespace vlm::builder {

// count + 1 u32 offsets, then the strings without terminators.
std::string indexedStringBytes(const std::vector<std::string>& strings);

struct MessageEntry {
    std::string text;     // program code
    std::string caption;  // program code
    MessageRecord record; // captionOffset is filled by the writer
};

// The texts as indexed strings, then one record per message and a closing
// record whose caption offset ends the last caption, then the captions.
std::string messageFileBytes(const std::vector<MessageEntry>& messages);

}  // namespace vlm::builder
