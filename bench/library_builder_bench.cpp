// The library builder's peak memory and time: `vlm2-build-library DIR
// --synthetic N` run as a child process (its own peak resident memory and
// processor time from wait4), into a scratch folder under the work folder
// that is removed afterwards. VLM_BENCH_BUILDER_BOOKS sets N (2,000 when
// unset), VLM_BENCH_TURNS the number of runs (3 when unset).
#include "bench/bench_library.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main() {
    const char* booksText = std::getenv("VLM_BENCH_BUILDER_BOOKS");
    const int books = booksText ? std::max(1, std::atoi(booksText)) : 2000;
    const int turns = std::getenv("VLM_BENCH_TURNS") ? std::max(1, std::atoi(std::getenv("VLM_BENCH_TURNS"))) : 3;
    const std::string folder = vlm::bench::benchWorkFolder() + "/builder-scratch";
    std::vector<double> wall, cpu, peak;
    for (int i = 0; i < turns; ++i) {
        fs::remove_all(folder);
        const auto run = vlm::bench::runProgramMeasured({VLM_BUILDER, folder, "--synthetic", std::to_string(books)});
        fs::remove_all(folder);
        if (run.wallSeconds < 0) {
            std::fprintf(stderr, "the library builder failed\n");
            return 1;
        }
        std::printf("run %d: %.1f s (CPU %.1f s), peak RSS %.1f MB, load %s\n", i + 1, run.wallSeconds, run.cpuSeconds,
                    run.peakRssMb, vlm::bench::loadAverageText().c_str());
        wall.push_back(run.wallSeconds);
        cpu.push_back(run.cpuSeconds);
        peak.push_back(run.peakRssMb);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    const double worstPeak = *std::max_element(peak.begin(), peak.end());
    char workload[128], ours[96];
    std::snprintf(workload, sizeof workload, "Library builder, synthetic library of %d books, peak memory (worst of %d runs)",
                  books, turns);
    std::snprintf(ours, sizeof ours, "%.0f MB (median %.1f s, CPU %.1f s)", worstPeak, wall[wall.size() / 2],
                  cpu[cpu.size() / 2]);
    // 94 MB is what the builder kept at 2,000 books before the search-index
    // writer's remembered tokens; other sizes have no goal.
    const bool goal = books == 2000;
    vlm::bench::tableRow(workload, ours, "-", "-", goal ? "≤ 94 MB" : "-", goal ? (worstPeak <= 94 ? "yes" : "no") : "-");
    return 0;
}
