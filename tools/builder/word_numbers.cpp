#include "tools/builder/word_numbers.h"

#include <cstring>
#include <stdexcept>

namespace vlm::builder {

namespace {

// Equal bytes, eight at a time: the words are short, and a call into the C
// library's memcmp for each lookup costs more than the comparison.
bool sameBytes(const char* a, const char* b, std::size_t n) {
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
    }
    for (; n; --n)
        if (*a++ != *b++) return false;
    return true;
}

}  // namespace

std::uint32_t WordNumbers::hashOf(std::string_view word) {
    // Eight bytes a step, each step mixed by a multiply: words are short, and
    // the table needs spread more than strength.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ word.size();
    const char* p = word.data();
    std::size_t left = word.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    if (left) {
        std::uint64_t v = 0;
        std::memcpy(&v, p, left);
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    h *= 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::size_t WordNumbers::slotOf(std::string_view word, std::uint32_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = m_slots[i];
        if (s.number == kAbsent) return i;
        if (s.hash == hash && s.length == word.size() && sameBytes(m_bytes.data() + s.offset, word.data(), word.size()))
            return i;
    }
}

std::uint32_t WordNumbers::find(std::string_view word) const {
    return m_slots[slotOf(word, hashOf(word))].number;
}

std::pair<std::uint32_t, bool> WordNumbers::insert(std::string_view word) {
    const std::uint32_t hash = hashOf(word);
    std::size_t i = slotOf(word, hash);
    if (m_slots[i].number != kAbsent) return {m_slots[i].number, false};
    if (m_bytes.size() + word.size() > UINT32_MAX || size() + 1 >= kAbsent)
        throw std::runtime_error("too many distinct words for the word table");
    // At most half full, so a probe ends soon.
    if ((size() + 1) * 2 > m_slots.size()) {
        grow();
        i = slotOf(word, hash);
    }
    const auto number = static_cast<std::uint32_t>(size());
    m_slots[i] = {hash, number, static_cast<std::uint32_t>(m_bytes.size()), static_cast<std::uint32_t>(word.size())};
    m_bytes.append(word);
    m_starts.push_back(static_cast<std::uint32_t>(m_bytes.size()));
    return {number, true};
}

void WordNumbers::grow() {
    std::vector<Slot> slots(m_slots.size() * 2);
    const std::size_t mask = slots.size() - 1;
    for (const Slot& s : m_slots) {
        if (s.number == kAbsent) continue;
        std::size_t i = s.hash & mask;
        while (slots[i].number != kAbsent) i = (i + 1) & mask;
        slots[i] = s;
    }
    m_slots.swap(slots);
}

}  // namespace vlm::builder
