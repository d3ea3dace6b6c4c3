#pragma once
// The dictionary header (data-file entry 44, and the personal collection's
// entry 44): the word length and code limits of the word dictionary, the
// start offsets of the occurrence data files in their combined stream, the
// byte total of the signature checks and the attachment-kind table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {

struct DictionaryHeader {
    std::uint16_t wordLength = 0;  // W: bytes per dictionary entry
    std::uint16_t extraValue1 = 0;
    std::uint16_t extraValue2 = 0;
    std::array<std::int32_t, 6> codeLimits{};  // L0 .. L5
    // One start offset per occurrence data file (F elements); element 0 is 0.
    std::vector<std::uint64_t> occurrenceFileStarts{0};
    std::uint64_t signatureByteTotal = 0;
    // Per attachment kind, the highest attachment data-file number of that kind.
    std::vector<std::uint16_t> attachmentHighest;

    std::uint16_t OccurrenceFileCount() const { return static_cast<std::uint16_t>(occurrenceFileStarts.size()); }
};

inline constexpr std::size_t kDictionaryHeaderFixedSize = 154;
// At most 65536 start offsets and attachment kinds, with the byte total and
// the kind count: a longer file holds more than any header.
inline constexpr std::size_t kLargestDictionaryHeader = kDictionaryHeaderFixedSize + 8 * 65536 + 10 + 2 * 65536;

// nullopt when the bytes are too short for the counts they hold, or the
// occurrence file count is 0.
std::optional<DictionaryHeader> parseDictionaryHeader(std::string_view bytes);

// The header as stored; the fields that are never read are 0.
std::string dictionaryHeaderBytes(const DictionaryHeader& header);

}  // namespace vlm
