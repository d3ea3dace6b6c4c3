#pragma once
// Ours and its peers measured in alternating turns (ours, peer, ours, peer,
// ...), never one side's runs in a block: on a shared machine the load moves
// from minute to minute, and a block would hand it to one side alone. Each
// figure keeps wall and processor time, and the load average of its turns.
#include <functional>
#include <string>
#include <vector>

namespace vlm::bench {

// Seconds of one run of one side. A side that times itself (to leave its
// preparation out) returns its own figures; negative wall means it failed.
struct TurnTime {
    double wallSeconds = -1;
    double cpuSeconds = -1;
};

// Processor seconds (user and system) of this process so far, every thread.
double processCpuSeconds();

// Wall and processor time of f run once in this process.
TurnTime timeTurn(const std::function<void()>& f);

// Every turn's figures of one side.
struct TurnTimes {
    std::vector<double> wall, cpu;  // seconds, in turn order
    std::string load;               // the load average over the side's turns, as loadAverageText() gives it
    double medianWall() const;
    double worstWall() const;
    double medianCpu() const;
    double worstCpu() const;
    bool failed = false;
};

// Runs every side once per turn, in the order given, for turns turns; the
// warm-up turns before them are not kept. Returns one TurnTimes per side.
std::vector<TurnTimes> alternateTurns(int turns, const std::vector<std::function<TurnTime()>>& sides, int warmUp = 0);

// The lowest and highest ratio of one side's turn to the other's of the same
// round (numerator[i] / denominator[i]); {0, 0} when no round has both.
struct TurnRatioRange {
    double low = 0, high = 0;
};
TurnRatioRange turnRatioRange(const std::vector<double>& numerator, const std::vector<double>& denominator);

// "12.3 ms (CPU 10.1 ms), worst 15.0 ms (CPU 11.2 ms)" for a printed line.
std::string turnSummary(const TurnTimes& t);

}  // namespace vlm::bench
