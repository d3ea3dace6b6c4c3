#pragma once
// Little-endian field access for the program's file records. LeReader reads
// fields in order and fails, rather than reading past the end; every record is
// read through it.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace vlm {

// Reads fields from a position onward. A field that does not lie wholly
// inside the bytes reads as 0 and leaves the reader failed for good: the
// caller checks ok() once after the record instead of before every field.
class LeReader {
public:
    explicit LeReader(std::string_view bytes, std::size_t at = 0) : m_bytes(bytes), m_at(at), m_ok(at <= bytes.size()) {}

    std::uint8_t u8() { return field<std::uint8_t>(); }
    std::uint16_t u16() { return field<std::uint16_t>(); }
    std::uint32_t u32() { return field<std::uint32_t>(); }
    std::uint64_t u64() { return field<std::uint64_t>(); }
    // The one big-endian field of the files: the check sum that ends each
    // coded text block.
    std::uint32_t u32BigEndian() {
        if (!fits(4)) return 0;
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_at);
        m_at += 4;
        return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
               static_cast<std::uint32_t>(p[2]) << 8 | p[3];
    }
    // count bytes as they stand; empty past the end.
    std::string_view bytes(std::size_t count) {
        if (!fits(count)) return {};
        const std::string_view out = m_bytes.substr(m_at, count);
        m_at += count;
        return out;
    }
    void skip(std::size_t count) {
        if (fits(count)) m_at += count;
    }
    void seek(std::size_t at) {
        if (at > m_bytes.size()) m_ok = false;
        else m_at = at;
    }

    bool ok() const { return m_ok; }
    std::size_t position() const { return m_at; }
    std::size_t remaining() const { return m_ok ? m_bytes.size() - m_at : 0; }

private:
    bool fits(std::size_t count) {
        if (m_ok && count <= m_bytes.size() - m_at) return true;
        m_ok = false;
        return false;
    }
    template <typename T>
    T field() {
        if (!fits(sizeof(T))) return 0;
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_at);
        m_at += sizeof(T);
        return assemble<T>(p, std::make_index_sequence<sizeof(T)>{});
    }
    // One shift-or term per byte, written out rather than looped: the
    // compiler turns it into a single load, which the word search's postings
    // loop depends on.
    template <typename T, std::size_t... I>
    static T assemble(const unsigned char* p, std::index_sequence<I...>) {
        return static_cast<T>(((static_cast<T>(p[I]) << (8 * I)) | ...));
    }

    std::string_view m_bytes;
    std::size_t m_at;
    bool m_ok;
};

// Stores v little-endian at to, in one store on a little-endian machine: the
// word search writes two of these per hit.
inline void storeU64(unsigned char* to, std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, &v, sizeof v);
    } else {
        for (int i = 0; i < 8; ++i) to[i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

inline void appendU8(std::string& b, std::uint8_t v) { b.push_back(static_cast<char>(v)); }

inline void appendU16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}

inline void appendU32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline void appendU64(std::string& b, std::uint64_t v) {
    appendU32(b, static_cast<std::uint32_t>(v));
    appendU32(b, static_cast<std::uint32_t>(v >> 32));
}

}  // namespace vlm
