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

    // Binary search for key among count sorted records; readField(record)
    // reads a record's field from the file. The field last compared is left
    // in buffer. Answers the record, or -1.
    template <typename ReadField>
    std::int64_t findSorted(std::int64_t count, const std::string& key, std::string& buffer, ReadField readField) {
        std::int64_t lo = 0, hi = count - 1;
        int depth = 0;
        while (lo <= hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (const std::string* kept = find(mid)) {
                buffer = *kept;
            } else {
                buffer = readField(mid);
                keep(mid, depth, buffer);
            }
            ++depth;
            const int c = key.compare(buffer);
            if (c < 0) hi = mid - 1;
            else if (c > 0) lo = mid + 1;
            else return mid;
        }
        return -1;
    }

private:
    std::unordered_map<std::int64_t, std::string> m_fields;
};

}  // namespace vlm::search
