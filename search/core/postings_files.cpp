/*
 * Reads a key's postings in two steps. PostingsCountFile::spans reads the key's fixed-size record
 * of u32 pairs, one pair per postings file. PostingsFiles then checks each span against its file
 * and reads the span's 6-byte records into one chunk buffer, which every read reuses.
 */
#include "search/core/postings_files.h"

#include "platform/le_bytes.h"

namespace vlm::search {

bool PostingsCountFile::open(const std::string& path, std::uint16_t fileCount) {
    m_fileCount = fileCount;
    return m_file.open(path);
}

std::vector<PostingsSpan> PostingsCountFile::spans(std::uint32_t key) {
    // Each record holds one (length, first record) pair of u32 per file, 8 bytes apiece; with 3
    // files, key 5's record is 24 bytes at byte 5 * 24 = 120.
    const std::uint32_t recordSize = 8u * m_fileCount;
    const std::string bytes =
        m_file.readAt(static_cast<std::uint64_t>(key) * recordSize, recordSize, "postings count record");
    std::vector<PostingsSpan> out(m_fileCount);
    vlm::LeReader fields(bytes);
    for (std::uint16_t k = 0; k < m_fileCount; ++k) {
        out[k].byteLength = fields.u32();
        out[k].firstRecord = fields.u32();
        // A length such as 7 would cut a posting in two; it is reported through damaged.
        if (out[k].byteLength % 6 != 0)
            m_file.damaged("postings length of key " + std::to_string(key) + " is not a whole number of records");
    }
    return out;
}

bool PostingsFiles::open(const std::vector<std::string>& paths, const std::vector<std::uint64_t>& bases) {
    // Reopening drops the earlier files; a failed open returns with the files opened so far kept,
    // so fileCount is then below paths.size().
    m_files.clear();
    m_bases = bases;
    for (const auto& p : paths) {
        auto f = std::make_unique<CheckedFile>();
        if (!f->open(p)) return false;
        m_files.push_back(std::move(f));
    }
    return true;
}

void PostingsFiles::checkSpan(std::size_t k, const PostingsSpan& span) const {
    // The span starts at its first record times 6, computed in 64 bits so a large firstRecord
    // cannot wrap; record 10 with length 12 needs a file of at least 72 bytes.
    const std::uint64_t begin = static_cast<std::uint64_t>(span.firstRecord) * 6;
    if (begin + span.byteLength > m_files[k]->length())
        m_files[k]->damaged("postings at record " + std::to_string(span.firstRecord) + " lie beyond the end");
}

const unsigned char* PostingsFiles::read(std::size_t k, std::uint64_t first, std::uint32_t count) {
    const std::size_t bytes = static_cast<std::size_t>(count) * kPostingBytes;
    // The buffer only grows; a smaller later read reuses it and leaves its tail as it was.
    if (m_chunkBytes < bytes) {
        m_chunk = std::make_unique_for_overwrite<unsigned char[]>(bytes);
        m_chunkBytes = bytes;
    }
    // One read for the chunk: a frequent word has millions of postings.
    m_files[k]->readAt(first * kPostingBytes, m_chunk.get(), count * kPostingBytes, "postings");
    return m_chunk.get();
}

}  // namespace vlm::search
