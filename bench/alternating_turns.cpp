/*
 * Times callables for benchmarks. timeTurn measures one call's wall-clock and process CPU seconds.
 * alternateTurns runs every side once per round, so the sides share the machine's changing
 * conditions. It drops warm-up rounds and notes the system load range per side. TurnTimes reduces
 * the samples to median and worst, turnRatioRange gives the spread of per-turn ratios, and
 * turnSummary formats one line.
 */
#include "bench/alternating_turns.h"
#include "bench/bench_library.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vlm::bench {

namespace {

// The vector is taken by value, so the sort leaves the caller's samples in order. An even count
// averages the two middle values: {3,1,4,2} gives (2+3)/2 = 2.5.
double medianOf(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double worstOf(const std::vector<double>& v) { return v.empty() ? -1 : *std::max_element(v.begin(), v.end()); }

// One-minute load average, or -1 when getloadavg returns no sample.
double loadNow() {
    double load[1] = {-1};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

}  // namespace

double processCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TurnTime timeTurn(const std::function<void()>& f) {
    const double cpu = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    f();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), processCpuSeconds() - cpu};
}

double TurnTimes::medianWall() const { return medianOf(wall); }
double TurnTimes::worstWall() const { return worstOf(wall); }
double TurnTimes::medianCpu() const { return medianOf(cpu); }
double TurnTimes::worstCpu() const { return worstOf(cpu); }

// Rounds start at -warmUp, and negative rounds run without being recorded. A negative wall time
// marks its side failed, and that side is skipped from then on. Load is sampled after each
// recorded turn.
std::vector<TurnTimes> alternateTurns(int turns, const std::vector<std::function<TurnTime()>>& sides, int warmUp) {
    std::vector<TurnTimes> out(sides.size());
    std::vector<double> loadLow(sides.size(), 1e9), loadHigh(sides.size(), -1);
    for (int turn = -warmUp; turn < turns; ++turn)
        for (std::size_t s = 0; s < sides.size(); ++s) {
            if (out[s].failed) continue;
            const TurnTime t = sides[s]();
            if (t.wallSeconds < 0) {
                out[s].failed = true;
                continue;
            }
            if (turn < 0) continue;
            out[s].wall.push_back(t.wallSeconds);
            out[s].cpu.push_back(t.cpuSeconds);
            const double load = loadNow();
            loadLow[s] = std::min(loadLow[s], load);
            loadHigh[s] = std::max(loadHigh[s], load);
        }
    for (std::size_t s = 0; s < sides.size(); ++s) {
        char text[48];
        // When no load was recorded, loadHigh keeps its -1 and the text is "-". A spread under
        // 0.05 shows one value: 0.41 to 0.44 gives "0.44", while 0.40 to 0.52 gives "0.40-0.52".
        if (loadHigh[s] < 0) std::snprintf(text, sizeof text, "-");
        else if (loadHigh[s] - loadLow[s] < 0.05) std::snprintf(text, sizeof text, "%.2f", loadHigh[s]);
        else std::snprintf(text, sizeof text, "%.2f-%.2f", loadLow[s], loadHigh[s]);
        out[s].load = text;
    }
    return out;
}

// Pairs run to the shorter vector's length, and pairs with a non-positive denominator are skipped.
// With no usable pair, the range keeps its default values.
TurnRatioRange turnRatioRange(const std::vector<double>& numerator, const std::vector<double>& denominator) {
    TurnRatioRange range;
    bool any = false;
    for (std::size_t i = 0; i < std::min(numerator.size(), denominator.size()); ++i) {
        if (denominator[i] <= 0) continue;
        const double r = numerator[i] / denominator[i];
        range.low = any ? std::min(range.low, r) : r;
        range.high = any ? std::max(range.high, r) : r;
        any = true;
    }
    return range;
}

std::string turnSummary(const TurnTimes& t) {
    // A run of zero turns also reports "failed".
    if (t.failed || t.wall.empty()) return "failed";
    return "median " + msText(t.medianWall() * 1e3) + " (CPU " + msText(t.medianCpu() * 1e3) + "), worst " +
           msText(t.worstWall() * 1e3) + " (CPU " + msText(t.worstCpu() * 1e3) + ") of " +
           std::to_string(t.wall.size()) + " turns, load " + t.load;
}

}  // namespace vlm::bench
