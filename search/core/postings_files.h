#pragma once
// Postings of a collection: the count file (entry 13) holds per key and per
// postings file the byte length and first record of the key's postings; each
// postings file holds 6-byte records (u32 position relative to the file's
// base, u16 form number), grouped by key and ascending within a key.
#include "search/core/checked_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vlm::search {

// The size of one posting in a postings file.
constexpr std::uint32_t kPostingBytes = 6;

struct PostingsSpan {
    std::uint32_t byteLength = 0;
    std::uint32_t firstRecord = 0;
};

class PostingsCountFile {
public:
    bool open(const std::string& path, std::uint16_t fileCount);
    // The key's span in every postings file; throws when the record is missing.
    std::vector<PostingsSpan> spans(std::uint32_t key);
    const std::string& path() const { return m_file.path(); }

private:
    CheckedFile m_file;
    std::uint16_t m_fileCount = 0;
};

class PostingsFiles {
public:
    // One path and base per file; the bases ascend and the first is 0.
    bool open(const std::vector<std::string>& paths, const std::vector<std::uint64_t>& bases);
    std::size_t fileCount() const { return m_files.size(); }
    std::uint64_t base(std::size_t k) const { return m_bases[k]; }
    const std::string& path(std::size_t k) const { return m_files[k]->path(); }

    // Checks that the span lies inside file k.
    void checkSpan(std::size_t k, const PostingsSpan& span) const;
    // count records of file k from record first, as the file holds them
    // (kPostingBytes each); valid until the next read.
    const unsigned char* read(std::size_t k, std::uint64_t first, std::uint32_t count);

private:
    std::vector<std::unique_ptr<CheckedFile>> m_files;
    std::vector<std::uint64_t> m_bases;
    // The records' bytes as read; grown when needed and never cleared, since
    // every read overwrites what it uses.
    std::unique_ptr<unsigned char[]> m_chunk;
    std::size_t m_chunkBytes = 0;
};

}  // namespace vlm::search
