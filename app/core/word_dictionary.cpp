/*
 * Loads a word dictionary and expands coded text into words. LoadCommon checks the header's word
 * length and code limits through CodeRanges::FromLimits, then sizes the in-memory table and the
 * chunk list. Load or LoadFromBytes fills the in-memory words, unscrambles them and records each
 * word's length. Words named by three-byte codes live in chunks: LoadFromBytes fills them all at
 * once, while a file-backed dictionary reads a chunk on first use through FileWord or ReadAhead
 * and keeps it. Expand drives the inline Next decoder and joins the words into the caller's
 * buffer.
 */
#include "app/core/word_dictionary.h"

#include "app/core/dictionary_scrambling.h"
#include "app/core/filea.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace vlm {

namespace {
// A header whose word length exceeds this is refused by LoadCommon.
constexpr int kMaxWordLength = 1024;
// The in-memory words are bounded so that a damaged header cannot ask for an
// unreasonable allocation: one- and two-byte codes name at most 256 + 65536 words.
constexpr std::int64_t kMaxEntriesInMemory = 256 + 65536;
// The target chunk size, rounded down in LoadCommon to a whole number of words.
constexpr std::size_t kChunkBytes = 64 * 1024;
// The largest value a three-byte code can hold.
constexpr std::int64_t kLastThreeByteValue = 0xFFFFFF;
}  // namespace

bool CodeRanges::FromLimits(const std::array<std::int32_t, 6>& limits, CodeRanges& out) {
    const std::int64_t l1 = limits[1], l2 = limits[2], l3 = limits[3], l4 = limits[4];
    if (l1 < 0 || l1 > 255) return false;
    // Two-byte values must start above every one-byte lead byte. L3 may equal L2 - 1, which gives
    // an empty two-byte range.
    if (l2 < (l1 + 1) * 256 || l3 > 0xFFFF || l3 < l2 - 1) return false;
    // Three-byte values start past every two-byte lead. They may begin one past 0xFFFFFF, which
    // leaves no three-byte words.
    if (l4 < (l3 + 1) * 256 || l4 > 0xFFFFFF + 1) return false;
    out.lastOneByte = static_cast<std::int32_t>(l1);
    out.firstTwoByte = static_cast<std::int32_t>(l2);
    out.lastTwoByte = static_cast<std::int32_t>(l3);
    out.firstThreeByte = static_cast<std::int32_t>(l4);
    // For example, L1 = 99, L2 = 25600, L3 = 30000 and L4 = 7680256 give base2 = -25500, so value
    // 25600 names word 100. They give base3 = -7675755, so value 7680256 names word 4501, and
    // entriesInMemory = 4501.
    out.base2 = l1 - l2 + 1;
    out.base3 = l3 - l4 + out.base2 + 1;
    out.entriesInMemory = l1 + l3 - l2 + 2;
    // Refuses limits that make the in-memory table empty or larger than one- and two-byte codes
    // can name.
    return out.entriesInMemory >= 1 && out.entriesInMemory <= kMaxEntriesInMemory;
}

void WordDictionary::Clear() {
    // Drops the file pointer and the chunks too, so a failed load keeps nothing from before and
    // IsLoaded answers false.
    m_nWordLength = 0;
    m_ranges = {};
    m_nEntryCount = 0;
    m_abInMemory.clear();
    m_anWordBytes.clear();
    m_pFile = nullptr;
    m_nFileLength = 0;
    m_nChunkBytes = kChunkBytes;
    m_chunks.clear();
}

bool WordDictionary::LoadCommon(const DictionaryHeader& header, std::uint64_t fileLength) {
    Clear();
    const int w = header.wordLength;
    CodeRanges ranges;
    if (w < 1 || w > kMaxWordLength || !CodeRanges::FromLimits(header.codeLimits, ranges)) return false;
    const std::uint64_t memoryBytes = static_cast<std::uint64_t>(ranges.entriesInMemory) * static_cast<std::uint64_t>(w);
    // The file must hold at least every in-memory word.
    if (fileLength < memoryBytes) return false;
    // No code names a word past the last three-byte value: a longer file is
    // damaged, not a dictionary to hold.
    const std::uint64_t words = static_cast<std::uint64_t>(kLastThreeByteValue + ranges.base3 + 1);
    if (fileLength > words * static_cast<std::uint64_t>(w)) return false;
    m_nWordLength = w;
    m_ranges = ranges;
    // Counts the in-memory words too; a trailing partial word is not counted.
    m_nEntryCount = static_cast<std::int64_t>(fileLength / static_cast<std::uint64_t>(w));
    m_abInMemory.resize(memoryBytes);
    m_nFileLength = fileLength;
    // Chunks hold whole words, so a word never straddles two of them.
    m_nChunkBytes = std::max<std::size_t>(kChunkBytes / static_cast<std::size_t>(w), 1) * static_cast<std::size_t>(w);
    // Rounded up so a final partial chunk gets its own slot. For example, w = 30 gives 65520-byte
    // chunks, and a 100000-byte file needs two.
    m_chunks.resize(static_cast<std::size_t>((fileLength + m_nChunkBytes - 1) / m_nChunkBytes));
    return true;
}

void WordDictionary::MeasureWords() {
    const std::size_t w = static_cast<std::size_t>(m_nWordLength);
    m_anWordBytes.resize(static_cast<std::size_t>(m_ranges.entriesInMemory));
    for (std::size_t i = 0; i < m_anWordBytes.size(); ++i) {
        const char* word = m_abInMemory.data() + i * w;
        std::size_t n = 0;
        while (n < w && word[n] != 0) ++n;
        m_anWordBytes[i] = static_cast<std::uint16_t>(n);
    }
}

bool WordDictionary::Load(const DictionaryHeader& header, CFileA& file, bool scrambled) {
    if (!LoadCommon(header, file.GetLength())) return false;
    m_bScrambled = scrambled;
    m_pFile = &file;
    file.SeekToBegin();
    // A short read clears everything, so a failed Load leaves the dictionary unloaded.
    if (file.Read(m_abInMemory.data(), static_cast<std::uint32_t>(m_abInMemory.size())) != m_abInMemory.size()) {
        Clear();
        return false;
    }
    // Held plain: unscrambled once here rather than once per expanded byte.
    if (scrambled) dictionaryScramble(m_abInMemory.data(), m_abInMemory.size(), 0);
    MeasureWords();
    return true;
}

bool WordDictionary::LoadFromBytes(const DictionaryHeader& header, std::string bytes, bool scrambled) {
    if (!LoadCommon(header, bytes.size())) return false;
    m_bScrambled = scrambled;
    // The whole buffer is unscrambled from offset 0, so both the chunks and the in-memory copy
    // below hold plain bytes.
    if (scrambled) dictionaryScramble(bytes.data(), bytes.size(), 0);
    // Every chunk is filled here and m_pFile stays null, so FileWord never needs LoadChunk for
    // this dictionary.
    for (std::size_t c = 0; c < m_chunks.size(); ++c) {
        const std::size_t begin = c * m_nChunkBytes;
        // The last chunk may be shorter than m_nChunkBytes.
        const std::size_t size = std::min(m_nChunkBytes, bytes.size() - begin);
        m_chunks[c] = std::make_unique<char[]>(size);
        std::memcpy(m_chunks[c].get(), bytes.data() + begin, size);
    }
    std::memcpy(m_abInMemory.data(), bytes.data(), m_abInMemory.size());
    MeasureWords();
    return true;
}

bool WordDictionary::LoadChunk(std::size_t chunk) {
    if (!m_pFile) return false;
    const std::uint64_t begin = static_cast<std::uint64_t>(chunk) * m_nChunkBytes;
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(m_nChunkBytes, m_nFileLength - begin));
    auto bytes = std::make_unique<char[]>(size);
    if (m_pFile->ReadAt(begin, bytes.get(), static_cast<std::uint32_t>(size)) != size) return false;
    // The chunk's file offset is passed, just as Load passes 0 for the file's start.
    if (m_bScrambled) dictionaryScramble(bytes.get(), size, begin);
    // Stored only after a whole read, so after a failed read the slot stays empty and a later call
    // tries again.
    m_chunks[chunk] = std::move(bytes);
    return true;
}

std::size_t WordDictionary::ReadAhead(std::size_t budget, std::uint64_t span) {
    if (!m_pFile || m_nChunkBytes == 0) return 0;
    // Three-byte words begin right after the in-memory words. For example, 4501 words of 30 bytes
    // start at byte 135030.
    const std::uint64_t firstFileWord =
        static_cast<std::uint64_t>(m_ranges.entriesInMemory) * static_cast<std::uint64_t>(m_nWordLength);
    // The span is clamped to the file's end; LoadCommon ensures the file reaches firstFileWord.
    const std::uint64_t end = firstFileWord + std::min(span, m_nFileLength - firstFileWord);
    std::size_t read = 0;
    // Starts at the chunk holding the first file word, which may also hold in-memory words. The
    // budget is checked before each read, so the total can pass it by up to one chunk.
    for (std::size_t chunk = static_cast<std::size_t>(firstFileWord / m_nChunkBytes);
         chunk < m_chunks.size() && static_cast<std::uint64_t>(chunk) * m_nChunkBytes < end && read < budget; ++chunk) {
        if (m_chunks[chunk]) continue;
        // A failed read answers 0 even when earlier chunks were read.
        if (!LoadChunk(chunk)) return 0;
        read += m_nChunkBytes;
    }
    return read;
}

const char* WordDictionary::FileWord(std::int64_t w) {
    const std::uint64_t offset = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(m_nWordLength);
    // Words past the file's end, including a final partial word, give null, which Next reports as
    // CodeOutsideDictionary.
    if (offset + static_cast<std::uint64_t>(m_nWordLength) > m_nFileLength) return nullptr;
    const std::size_t chunk = static_cast<std::size_t>(offset / m_nChunkBytes);
    if (!m_chunks[chunk] && !LoadChunk(chunk)) return nullptr;
    // Chunks hold whole words, so the word lies entirely inside this chunk.
    return m_chunks[chunk].get() + offset % m_nChunkBytes;
}

WordDictionary::Codes WordDictionary::CodeValues() const {
    return {m_abInMemory.data(), m_anWordBytes.data(), m_ranges.lastOneByte, m_ranges.firstTwoByte,
            m_ranges.lastTwoByte, m_ranges.firstThreeByte, m_ranges.base2, m_ranges.base3, m_nEntryCount,
            static_cast<std::size_t>(m_nWordLength)};
}

ExpandStatus WordDictionary::Expand(char* output, std::size_t length, const std::uint8_t* codes,
                                    std::size_t codeCount, std::size_t* codesUsed, std::size_t* written) {
    const Codes c = CodeValues();
    const std::size_t w = c.w;
    std::size_t in = 0, out = 0;
    ExpandStatus status = ExpandStatus::Ok;
    // Stops as soon as out reaches length, so the last word may run past it; out ends below length
    // + w.
    while (out < length) {
        const char* word;
        std::size_t n;
        status = Next(c, codes, codeCount, in, word, n);
        // After a failing code, the bytes written so far and the codes used are still reported.
        if (status != ExpandStatus::Ok) break;
        // The whole entry is copied: its 0 padding lands in the W bytes of room
        // past the end and is overwritten by the next word.
        std::memcpy(output + out, word, w);
        out += n;
    }
    if (codesUsed) *codesUsed = in;
    if (written) *written = out;
    return status;
}

}  // namespace vlm
