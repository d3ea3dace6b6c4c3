#pragma once
// Google Benchmark's benchmarks run in alternating turns: one run of each
// named benchmark per turn, in the order given (ours, then its peer), so
// ours and its peer meet the same load instead of each its own block.
#include <string>
#include <vector>

namespace vlm::bench {

// Runs the named benchmarks (their registered names, without the
// "/iterations:N" suffixes Google Benchmark adds) turns times each, one of
// each per turn; prints every run as Google Benchmark does, then each one's
// median and worst wall and processor time with the load average. The
// number of turns is VLM_BENCH_TURNS when set.
void runBenchmarksInTurns(const std::vector<std::string>& names, int turns);

}  // namespace vlm::bench
