#pragma once
// Distinct words numbered in order of first appearance: the builder's
// writers look up every token of a collection, so the table keeps the words'
// bytes in one block and finds them through one flat array of slots (hash,
// number, length) probed in a line, one memory touch a lookup where a node
// table chases a bucket, a node and its string.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vlm::builder {

class WordNumbers {
public:
    static constexpr std::uint32_t kAbsent = UINT32_MAX;

    // The word's number, and whether it was added now (numbered size() - 1).
    std::pair<std::uint32_t, bool> insert(std::string_view word);
    // The word's number, or kAbsent.
    std::uint32_t find(std::string_view word) const;
    std::string_view word(std::uint32_t number) const {
        return std::string_view(m_bytes).substr(m_starts[number], m_starts[number + 1] - m_starts[number]);
    }
    std::size_t size() const { return m_starts.size() - 1; }

private:
    // The word's bytes are m_bytes[offset, offset + length): a lookup reads
    // the slot and those bytes, nothing between.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t number = kAbsent;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    static std::uint32_t hashOf(std::string_view word);
    std::size_t slotOf(std::string_view word, std::uint32_t hash) const;
    void grow();

    std::vector<Slot> m_slots = std::vector<Slot>(1024);
    std::string m_bytes;
    std::vector<std::uint32_t> m_starts{0};  // word n is m_bytes[m_starts[n], m_starts[n + 1])
};

}  // namespace vlm::builder
