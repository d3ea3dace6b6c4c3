/*
 * Reads and writes the dictionary header at fixed offsets. The word length sits at 110, the two
 * extra values at 120, the six code limits at 124-147 and the file count at 152. After those come
 * the occurrence file starts, the signature byte total and the attachment-kind table.
 * dictionaryHeaderBytes fills the unread gaps with zeros, so its output parses back.
 */
#include "app/core/dictionary_header.h"

#include "platform/le_bytes.h"

namespace vlm {

std::optional<DictionaryHeader> parseDictionaryHeader(std::string_view b) {
    if (b.size() < kDictionaryHeaderFixedSize) return std::nullopt;
    DictionaryHeader h;
    // Bytes 0-109 are never read.
    LeReader r(b, 110);
    h.wordLength = r.u16();
    r.seek(120);
    h.extraValue1 = r.u16();
    h.extraValue2 = r.u16();
    for (auto& limit : h.codeLimits) limit = static_cast<std::int32_t>(r.u32());
    r.seek(152);
    const std::uint16_t fileCount = r.u16();
    if (fileCount == 0) return std::nullopt;
    // The counts are checked against the bytes before anything is sized by them.
    if (r.remaining() < 8u * fileCount + 2) return std::nullopt;
    h.occurrenceFileStarts.assign(fileCount, 0);
    // Element 0 is not stored and stays 0.
    for (std::size_t i = 1; i < fileCount; ++i) h.occurrenceFileStarts[i] = r.u64();
    h.signatureByteTotal = r.u64();
    const std::uint16_t kinds = r.u16();
    if (r.remaining() < 2u * kinds) return std::nullopt;
    h.attachmentHighest.resize(kinds);
    for (auto& highest : h.attachmentHighest) highest = r.u16();
    if (!r.ok()) return std::nullopt;
    return h;
}

std::string dictionaryHeaderBytes(const DictionaryHeader& h) {
    std::string b(110, '\0');
    appendU16(b, h.wordLength);
    // The gap 112-119 puts the extra values at 120.
    b.append(8, '\0');
    appendU16(b, h.extraValue1);
    appendU16(b, h.extraValue2);
    for (std::int32_t limit : h.codeLimits) appendU32(b, static_cast<std::uint32_t>(limit));
    // The four zero bytes at 148-151 put the file count at 152.
    b.append(4, '\0');
    // An empty vector is written as count 1 with its implied start of 0, so the parser never sees
    // a count of 0.
    const std::size_t count = h.occurrenceFileStarts.empty() ? 1 : h.occurrenceFileStarts.size();
    appendU16(b, static_cast<std::uint16_t>(count));
    for (std::size_t i = 1; i < count; ++i) appendU64(b, h.occurrenceFileStarts[i]);
    appendU64(b, h.signatureByteTotal);
    appendU16(b, static_cast<std::uint16_t>(h.attachmentHighest.size()));
    for (std::uint16_t v : h.attachmentHighest) appendU16(b, v);
    return b;
}

}  // namespace vlm
