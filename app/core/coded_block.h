#pragma once
// The coded bytes of one book part: mapped from the coded-text file (alone, or
// as a view of the whole file's mapping) where the system allows it, otherwise
// read into memory. A mapping costs nothing per
// byte until a byte is read, so opening a book of tens of megabytes does not
// copy or clear its whole block before the first page shows. The trailer's
// byte sum of a large block may be left to be checked in steps (CheckSumStep)
// after the first page.
#include "app/core/coded_file_mapping.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vlm {

class CodedBlock {
public:
    CodedBlock() = default;
    explicit CodedBlock(std::vector<std::uint8_t> bytes) : m_held(std::move(bytes)) {}
    ~CodedBlock();
    CodedBlock(CodedBlock&& other) noexcept;
    CodedBlock& operator=(CodedBlock&& other) noexcept;
    CodedBlock(const CodedBlock&) = delete;
    CodedBlock& operator=(const CodedBlock&) = delete;

    // Maps count bytes of the open file fd from offset, read-only; empty when
    // the mapping is refused (the caller reads instead).
    static CodedBlock Map(int fd, std::uint64_t offset, std::size_t count);
    // count bytes of a whole-file mapping from offset, keeping the mapping
    // alive; empty when they lie outside it.
    static CodedBlock View(std::shared_ptr<const CodedFileMapping> file, std::uint64_t offset, std::size_t count);

    const std::uint8_t* data() const { return m_pBytes ? m_pBytes : m_held.data(); }
    std::size_t size() const { return m_pBytes ? m_nBytes : m_held.size(); }
    bool empty() const { return size() == 0; }
    // Drops the last count bytes from view (the trailer once checked).
    void DropTail(std::size_t count);
    void clear();

    // The block's bytes are to add up to sum; checked by CheckSumStep.
    void ExpectSum(std::uint32_t sum);
    enum class SumCheck { Pending, Sound, Wrong };
    // Adds up to budget more bytes; Sound when nothing is pending.
    SumCheck CheckSumStep(std::size_t budget);
    bool SumPending() const { return m_bSumPending; }

private:
    void Unmap();

    std::vector<std::uint8_t> m_held;
    void* m_pMap = nullptr;
    std::size_t m_nMapLength = 0;
    std::shared_ptr<const CodedFileMapping> m_file;
    const std::uint8_t* m_pBytes = nullptr;
    std::size_t m_nBytes = 0;
    bool m_bSumPending = false;
    std::uint32_t m_nExpectedSum = 0;
    std::uint32_t m_nSum = 0;
    std::size_t m_nSummed = 0;
};

// The 32-bit sum of count bytes, as block trailers hold it.
std::uint32_t codedByteSum(const std::uint8_t* bytes, std::size_t count);

}  // namespace vlm
