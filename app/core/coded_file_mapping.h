#pragma once
// A read-only mapping of a whole coded-text file. The blocks cut from it
// (CodedBlock::View) share it, so a run over many books, such as an export,
// maps each file once: mapping and unmapping every book's parts one by one
// costs a page-table flush on every processor for each unmapping.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vlm {

class CodedFileMapping {
public:
    // The first length bytes of the open file fd; null when the system
    // refuses the mapping or length is 0.
    static std::shared_ptr<const CodedFileMapping> Map(int fd, std::uint64_t length);
    ~CodedFileMapping();
    CodedFileMapping(const CodedFileMapping&) = delete;
    CodedFileMapping& operator=(const CodedFileMapping&) = delete;

    const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(m_pMap); }
    std::uint64_t size() const { return m_nLength; }

private:
    CodedFileMapping(void* map, std::uint64_t length) : m_pMap(map), m_nLength(length) {}

    void* m_pMap;
    std::uint64_t m_nLength;
};

// The two collections' coded-text files mapped whole, each once it is first
// asked for (LibraryData::ReadCodedBlock); a run over many books keeps one
// and reads its blocks as views of it.
struct CodedTextMappings {
    std::shared_ptr<const CodedFileMapping> library, personal;
};

}  // namespace vlm
