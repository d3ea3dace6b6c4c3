/*
 * Formats one step-trace line through snprintf and splits a tick difference into the whole seconds
 * and the remainder that the line's DIFF field shows.
 */
#include "app/core/trace_line.h"

#include <cstdio>
#include <vector>

namespace vlm {

std::string formatTraceLine(const TraceLineFields& f) {
    const char* format = "%07d - %60s - Mem Usage : %010d KB - TIME : %02d:%02d:%02d - DIFF : %02lld.%07lld \r\n";
    const auto args = [&](char* buf, std::size_t size) {
        return std::snprintf(buf, size, format, f.number, f.stepText.c_str(), f.memoryKb, f.hour, f.minute,
                             f.second, static_cast<long long>(f.diffSeconds),
                             static_cast<long long>(f.diffRemainder));
    };
    // A first call with no buffer measures the line. A zero or negative answer, as for an encoding
    // error, gives an empty string.
    const int n = args(nullptr, 0);
    if (n <= 0) return {};
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    args(buf.data(), buf.size());
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

void splitTraceDifference(std::int64_t ticks, std::int64_t& seconds, std::int64_t& remainder) {
    // A negative difference is clamped, so both outputs are non-negative. For example, 25,000,000
    // ticks give 2 seconds and a remainder of 5,000,000.
    if (ticks < 0) ticks = 0;
    seconds = ticks / 10'000'000;
    remainder = ticks % 10'000'000;
}

}  // namespace vlm
