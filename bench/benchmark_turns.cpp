/*
 * Runs registered Google Benchmark benchmarks in alternating turns and sums up each one's times.
 * One TurnReporter lasts over every RunSpecifiedBenchmarks call. Before each call,
 * runBenchmarksInTurns sets m_current to the benchmark about to run, so the reporter files its
 * runs under that name; after the call, the one-minute load is sampled into a low-high range. Once
 * every turn is done, each name's TurnTimes gets its load range and is printed through
 * turnSummary.
 */
#include "bench/benchmark_turns.h"
#include "bench/alternating_turns.h"
#include "bench/bench_library.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>

namespace vlm::bench {

namespace {

// Google Benchmark's console output, its context printed once, with every
// run's time per iteration kept by benchmark.
class TurnReporter : public benchmark::ConsoleReporter {
public:
    bool ReportContext(const Context& context) override {
        // Every RunSpecifiedBenchmarks call reports the context, and only the first report is
        // printed.
        if (m_contextShown) return true;
        m_contextShown = true;
        return ConsoleReporter::ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Failed runs and aggregates such as mean and median are left out, so each kept figure
            // is one run's time per iteration. Dividing by the unit's multiplier turns, for
            // example, 2500 microseconds into 0.0025 s.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const double toSeconds = 1.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            m_times[m_current].wall.push_back(run.GetAdjustedRealTime() * toSeconds);
            m_times[m_current].cpu.push_back(run.GetAdjustedCPUTime() * toSeconds);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::string m_current;
    std::map<std::string, TurnTimes> m_times;

private:
    bool m_contextShown = false;
};

std::string escaped(const std::string& name) {
    // Regex metacharacters are escaped so that a name is matched literally.
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(name, special, R"(\$&)");
}

}  // namespace

void runBenchmarksInTurns(const std::vector<std::string>& names, int turns) {
    if (const char* n = std::getenv("VLM_BENCH_TURNS")) turns = std::max(1, std::atoi(n));
    TurnReporter reporter;
    std::map<std::string, std::pair<double, double>> load;  // lowest and highest of each one's turns
    for (int turn = 0; turn < turns; ++turn)
        for (const auto& name : names) {
            reporter.m_current = name;
            // The "(/|$)" ending lets "BM_Find" match "BM_Find/8" but not "BM_FindAll".
            benchmark::RunSpecifiedBenchmarks(&reporter, "^" + escaped(name) + "(/|$)");
            double now[1] = {-1};
            ::getloadavg(now, 1);
            // The first sample of a name seeds both ends of its range.
            auto [it, fresh] = load.try_emplace(name, now[0], now[0]);
            it->second.first = std::min(it->second.first, now[0]);
            it->second.second = std::max(it->second.second, now[0]);
        }
    std::printf("\nIn %d alternating turns (%s", turns, names.empty() ? "" : names.front().c_str());
    for (std::size_t i = 1; i < names.size(); ++i) std::printf(", %s", names[i].c_str());
    std::printf("), time per iteration:\n");
    for (const auto& name : names) {
        TurnTimes& t = reporter.m_times[name];
        char range[48];
        std::snprintf(range, sizeof range, "%.2f-%.2f", load[name].first, load[name].second);
        t.load = range;
        std::printf("  %-40s %s\n", name.c_str(), turnSummary(t).c_str());
    }
    std::fflush(stdout);
}

}  // namespace vlm::bench
