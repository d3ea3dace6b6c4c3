#pragma once
// One line of the step trace:
// "%07d - %60s - Mem Usage : %010d KB - TIME : %02d:%02d:%02d - DIFF : %02d.%07d \r\n"
#include <cstdint>
#include <string>

namespace vlm {

struct TraceLineFields {
    int number = 0;
    std::string stepText;
    int memoryKb = 0;
    int hour = 0, minute = 0, second = 0;
    std::int64_t diffSeconds = 0;
    std::int64_t diffRemainder = 0;  // 100-nanosecond units, below 10,000,000
};

std::string formatTraceLine(const TraceLineFields& f);

// Splits a difference in 100-nanosecond units into whole seconds and the rest.
void splitTraceDifference(std::int64_t ticks, std::int64_t& seconds, std::int64_t& remainder);

}  // namespace vlm
