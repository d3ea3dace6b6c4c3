#pragma once
// The numbered messages of the interface language: the texts, read once, and
// the 17-byte records with the captions, read from the file each time a
// message is shown.
#include "app/core/indexed_strings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vlm {

struct MessageRecord {
    static constexpr std::size_t kSize = 17;
    std::uint32_t type = 0;
    std::uint32_t iconId = 0;
    std::uint32_t focusId = 1;
    std::uint8_t checkBox = 0;
    std::uint32_t captionOffset = 0;

    static MessageRecord parse(const std::string& bytes, std::size_t at);
    void appendTo(std::string& bytes) const;
};

class MessageCatalogue {
public:
    LoadResult load(const std::string& path);

    int count() const { return static_cast<int>(texts_.size()); }
    // Text of message n (1-based); empty for a number outside the file.
    const std::string& text(int n) const;
    std::uint32_t recordBase() const { return recordBase_; }
    const std::string& path() const { return path_; }

    // Reads record n and its caption from the file; nullopt when the file cannot
    // be opened or the record or caption does not fit in it.
    std::optional<MessageRecord> readRecord(int n, std::string* caption) const;

private:
    std::vector<std::string> texts_;
    std::uint32_t recordBase_ = 0;
    std::string path_;
};

}  // namespace vlm
