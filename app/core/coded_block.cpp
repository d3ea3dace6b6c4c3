/*
 * Holds a book part's bytes in one of three ways: a vector the block owns, its own read-only
 * mapping of a file range, or a view into a shared whole-file mapping. data() and size() use the
 * mapped or viewed pointer whenever one is set, otherwise the vector. A byte sum given to
 * ExpectSum is checked in steps by CheckSumStep, which picks up where the last call stopped.
 */
#include "app/core/coded_block.h"

#include <algorithm>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace vlm {

CodedBlock::~CodedBlock() { Unmap(); }

CodedBlock::CodedBlock(CodedBlock&& other) noexcept { *this = std::move(other); }

CodedBlock& CodedBlock::operator=(CodedBlock&& other) noexcept {
    if (this == &other) return *this;
    // Releases this block's own mapping or view before it takes the other's.
    Unmap();
    m_held = std::move(other.m_held);
    m_pMap = std::exchange(other.m_pMap, nullptr);
    m_file = std::move(other.m_file);
    m_nMapLength = std::exchange(other.m_nMapLength, 0);
    m_pBytes = std::exchange(other.m_pBytes, nullptr);
    m_nBytes = std::exchange(other.m_nBytes, 0);
    m_bSumPending = std::exchange(other.m_bSumPending, false);
    m_nExpectedSum = other.m_nExpectedSum;
    m_nSum = other.m_nSum;
    m_nSummed = other.m_nSummed;
    // Leaves the moved-from block holding no bytes.
    other.m_held.clear();
    return *this;
}

CodedBlock CodedBlock::Map(int fd, std::uint64_t offset, std::size_t count) {
    CodedBlock block;
    const long page = ::sysconf(_SC_PAGESIZE);
    if (fd < 0 || count == 0 || page <= 0) return block;
    // mmap needs a page-aligned offset. With a page of 4096 and offset 10000, start is 8192 and
    // lead is 1808, so 1808 + count bytes are mapped and m_pBytes points 1808 bytes in.
    const std::uint64_t start = offset - offset % static_cast<std::uint64_t>(page);
    const std::size_t lead = static_cast<std::size_t>(offset - start);
    void* p = ::mmap(nullptr, lead + count, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(start));
    if (p == MAP_FAILED) return block;
    block.m_pMap = p;
    block.m_nMapLength = lead + count;
    block.m_pBytes = static_cast<const std::uint8_t*>(p) + lead;
    block.m_nBytes = count;
    return block;
}

CodedBlock CodedBlock::View(std::shared_ptr<const CodedFileMapping> file, std::uint64_t offset, std::size_t count) {
    CodedBlock block;
    // Written as a subtraction so that offset + count cannot overflow.
    if (!file || count == 0 || offset > file->size() || count > file->size() - offset) return block;
    block.m_pBytes = file->data() + offset;
    block.m_nBytes = count;
    block.m_file = std::move(file);
    return block;
}

void CodedBlock::DropTail(std::size_t count) {
    // A count larger than the block empties it rather than wrapping.
    if (m_pBytes) m_nBytes -= std::min(count, m_nBytes);
    else m_held.resize(m_held.size() - std::min(count, m_held.size()));
}

void CodedBlock::clear() {
    Unmap();
    m_held.clear();
    m_bSumPending = false;
}

void CodedBlock::ExpectSum(std::uint32_t sum) {
    m_bSumPending = true;
    m_nExpectedSum = sum;
    m_nSum = 0;
    m_nSummed = 0;
}

CodedBlock::SumCheck CodedBlock::CheckSumStep(std::size_t budget) {
    if (!m_bSumPending) return SumCheck::Sound;
    // With size 10 and budget 4, three calls sum 4, 4 and 2 bytes and return Pending, Pending,
    // then the verdict.
    const std::size_t count = std::min(budget, size() - m_nSummed);
    m_nSum += codedByteSum(data() + m_nSummed, count);
    m_nSummed += count;
    if (m_nSummed < size()) return SumCheck::Pending;
    m_bSumPending = false;
    return m_nSum == m_nExpectedSum ? SumCheck::Sound : SumCheck::Wrong;
}

// Every book opening checks a block: chunks of a fixed size let the compiler
// add 16 bytes per instruction (four times the byte loop).
std::uint32_t codedByteSum(const std::uint8_t* bytes, std::size_t count) {
    // A chunk's sum is at most 4096 × 255 = 1,044,480, so it fits; the total wraps modulo 2^32.
    constexpr std::size_t kChunk = 4096;
    std::uint32_t sum = 0;
    std::size_t i = 0;
    for (; i + kChunk <= count; i += kChunk) {
        std::uint32_t chunk = 0;
        for (std::size_t j = 0; j < kChunk; ++j) chunk += bytes[i + j];
        sum += chunk;
    }
    for (; i < count; ++i) sum += bytes[i];
    return sum;
}

void CodedBlock::Unmap() {
    // Unmaps from the page-aligned start with the full length, lead included.
    if (m_pMap) ::munmap(m_pMap, m_nMapLength);
    m_pMap = nullptr;
    m_file.reset();
    m_nMapLength = 0;
    m_pBytes = nullptr;
    m_nBytes = 0;
}

}  // namespace vlm
