#pragma once
// The first levels of a binary search over a sorted file probe the same
// records on every search; their fields are kept after the first read, so a
// search reads only its last few probes from disk.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace vlm::search {

class ProbeCache {
public:
    static constexpr int kLevels = 12;  // at most 4095 fields

    const std::string* find(std::int64_t record) const {
        const auto it = m_fields.find(record);
        return it == m_fields.end() ? nullptr : &it->second;
    }
    void keep(std::int64_t record, int depth, const std::string& field) {
        if (depth < kLevels) m_fields.emplace(record, field);
    }
    void clear() { m_fields.clear(); }

private:
    std::unordered_map<std::int64_t, std::string> m_fields;
};

}  // namespace vlm::search
