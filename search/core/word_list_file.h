#pragma once
// The word list (entry 11): every form of a collection, followed by one blank
// and NUL-padded to the word width, in ascending unsigned byte order. A
// form's record number is its identity in every other word file.
#include "search/core/checked_file.h"
#include "search/core/probe_cache.h"

#include <cstdint>
#include <string>

namespace vlm::search {

// A word field: the string up to its first NUL (all W bytes when it has none).
std::string wordField(const char* bytes, std::size_t width);

class WordListFile {
public:
    bool open(const std::string& path, std::uint16_t width);
    std::uint32_t count() const { return m_count; }
    std::uint16_t width() const { return m_width; }
    const std::string& path() const { return m_file.path(); }

    // Record number of word (trailing blank included), looked up as the list
    // spells it (see searchSpelling), or -1.
    std::int64_t FindWord(const std::string& word);
    // The form of record r.
    std::string record(std::uint32_t r);
    // The record the last probe read.
    const std::string& buffer() const { return m_buffer; }

private:
    CheckedFile m_file;
    std::uint16_t m_width = 0;
    std::uint32_t m_count = 0;
    std::string m_buffer;
    ProbeCache m_probes;
};

}  // namespace vlm::search
