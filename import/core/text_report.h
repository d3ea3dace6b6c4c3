#pragma once
// One problem the text check finds: the UI string that says it, its
// arguments, where it is and whether it blocks the collection (kind 1,
// error) or not (kind 2 or 3, warning). The page formats and lists it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm::import {

inline constexpr int kError = 1, kWarning = 2;
// A warning the list shows even when every fix is on (where it hides the
// other warnings): a fix that took a page, heading, footnote or commentary
// out of the book. It does not block the collection.
inline constexpr int kListedWarning = 3;

struct TextReport {
    int message = 0;                // UI string number
    std::vector<std::string> args;  // program code, in the order the string takes them
    std::int64_t position = -1;     // character offset; -1 for none
    int kind = kError;
    bool operator==(const TextReport&) const = default;
};

// Takes a report; true when the run must stop (the result list is full).
using ReportSink = std::function<bool(const TextReport&)>;

// "%4d" of a position, empty for none.
std::string PositionText(std::int64_t position);

}  // namespace vlm::import
