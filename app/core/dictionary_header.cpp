#include "app/core/dictionary_header.h"

#include "app/core/le_bytes.h"

namespace vlm {
namespace {

std::uint16_t u16At(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t u32At(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(u16At(b, at)) | static_cast<std::uint32_t>(u16At(b, at + 2)) << 16;
}

std::uint64_t u64At(std::string_view b, std::size_t at) {
    return static_cast<std::uint64_t>(u32At(b, at)) | static_cast<std::uint64_t>(u32At(b, at + 4)) << 32;
}

}  // namespace

std::optional<DictionaryHeader> parseDictionaryHeader(std::string_view b) {
    if (b.size() < kDictionaryHeaderFixedSize) return std::nullopt;
    DictionaryHeader h;
    h.wordLength = u16At(b, 110);
    h.extraValue1 = u16At(b, 120);
    h.extraValue2 = u16At(b, 122);
    for (std::size_t i = 0; i < 6; ++i) h.codeLimits[i] = static_cast<std::int32_t>(u32At(b, 124 + 4 * i));
    const std::uint16_t fileCount = u16At(b, 152);
    if (fileCount == 0) return std::nullopt;
    std::size_t at = kDictionaryHeaderFixedSize;
    const std::size_t startsEnd = at + 8u * (fileCount - 1u);
    if (b.size() < startsEnd + 8 + 2) return std::nullopt;
    h.occurrenceFileStarts.assign(fileCount, 0);
    for (std::size_t i = 1; i < fileCount; ++i, at += 8) h.occurrenceFileStarts[i] = u64At(b, at);
    h.signatureByteTotal = u64At(b, at);
    at += 8;
    const std::uint16_t kinds = u16At(b, at);
    at += 2;
    if (b.size() < at + 2u * kinds) return std::nullopt;
    h.attachmentHighest.resize(kinds);
    for (std::size_t i = 0; i < kinds; ++i, at += 2) h.attachmentHighest[i] = u16At(b, at);
    return h;
}

std::string dictionaryHeaderBytes(const DictionaryHeader& h) {
    std::string b(110, '\0');
    appendU16(b, h.wordLength);
    b.append(8, '\0');
    appendU16(b, h.extraValue1);
    appendU16(b, h.extraValue2);
    for (std::int32_t limit : h.codeLimits) appendU32(b, static_cast<std::uint32_t>(limit));
    b.append(4, '\0');
    const std::size_t count = h.occurrenceFileStarts.empty() ? 1 : h.occurrenceFileStarts.size();
    appendU16(b, static_cast<std::uint16_t>(count));
    for (std::size_t i = 1; i < count; ++i) appendU64(b, h.occurrenceFileStarts[i]);
    appendU64(b, h.signatureByteTotal);
    appendU16(b, static_cast<std::uint16_t>(h.attachmentHighest.size()));
    for (std::uint16_t v : h.attachmentHighest) appendU16(b, v);
    return b;
}

}  // namespace vlm
