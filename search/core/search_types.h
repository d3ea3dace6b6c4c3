#pragma once
// Values the word search, its cache and its archive share.
#include <atomic>
#include <cstdint>
#include <string>

namespace vlm::search {

// The two options that decide which forms of a word count.
struct SearchOptions {
    bool diacritics = true;  // ignore diacritics and letter variants
    bool benEbn = true;      // count the forms of a substitution pair together
    bool operator==(const SearchOptions&) const = default;
};

// The search state shared by the worker and the user interface.
enum SearchState : std::uint32_t { kSearchIdle = 0, kSearchStop = 1, kSearchRunning = 2, kSearchClose = 3 };
using SearchStateFlag = std::atomic<std::uint32_t>;

// One occurrence in a word-result file: 16 bytes, u64 first position and u64
// end position (first + form length + 1), in the combined space.
struct NewSimulateULL {
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    bool operator==(const NewSimulateULL&) const = default;
};

// A word result of the running statement.
struct SearchRes {
    std::string path;
    std::string word;  // with its trailing blank
    std::uint32_t records = 0;
};

}  // namespace vlm::search
