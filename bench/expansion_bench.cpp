// Throughput of the coded-text expansion over the synthetic library.
//
// VLM_BENCH_LIBRARY names a library folder written by
// `vlm2-build-library DIR --synthetic N`; without it a synthetic library of
// VLM_BENCH_BOOKS books (2,000 when unset) is written into a temporary folder.
#include "app/core/ccrc.h"
#include "app/core/library_data.h"
#include "tools/builder/library_builder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// One book part as stored: its book number, the decoded length the library reports for it, and its
// coded bytes, all read once before any timing.
struct Part {
    int book;
    std::size_t length;
    std::vector<std::uint8_t> codes;
};

struct Library {
    std::string folder;
    bool ownFolder = false;
    Ccrc tables;
    vlm::LibraryData data;
    std::vector<Part> parts;
    std::size_t decodedBytes = 0;

    // Uses the folder VLM_BENCH_LIBRARY names, or else writes a synthetic library into a temporary
    // folder that this object owns.
    Library() {
        if (const char* dir = std::getenv("VLM_BENCH_LIBRARY")) {
            folder = dir;
        } else {
            folder = (std::filesystem::temp_directory_path() / "vlm-bench-synthetic").string();
            ownFolder = true;
            vlm::builder::BuildOptions options;
            options.syntheticBooks = std::getenv("VLM_BENCH_BOOKS") ? std::atoi(std::getenv("VLM_BENCH_BOOKS")) : 2000;
            std::fprintf(stderr, "writing a synthetic library of %d books to %s\n", options.syntheticBooks, folder.c_str());
            vlm::builder::buildLibrary(folder, options);
        }
        // Both steps must succeed; a library that cannot be loaded ends the program with status 1.
        if (!tables.GetFilenames(folder + "/Velmora2.ini") || !data.LoadAll(tables, false, "")) {
            std::fprintf(stderr, "cannot load the library in %s: %s\n", folder.c_str(), data.m_damaged.text().c_str());
            std::exit(1);
        }
        // Books are numbered from 1 to g_nAllBooks inclusive, with three parts each, so 2,000
        // books give 6,000 parts.
        for (int book = 1; book <= data.g_nAllBooks; ++book)
            for (int part = 0; part < 3; ++part) {
                Part p{book, static_cast<std::size_t>(data.PartLength(book, part)), {}};
                // Any damaged block ends the whole run, so the timed loops only ever see readable
                // parts.
                if (data.ReadCodedBlock(book, part, p.codes) == vlm::LibraryData::BlockStatus::Damaged) std::exit(1);
                decodedBytes += p.length;
                parts.push_back(std::move(p));
            }
        std::fprintf(stderr, "%d books, %.1f MB of text\n", data.g_nAllBooks, decodedBytes / 1e6);
    }
    ~Library() {
        // Only a folder this object wrote is removed; a folder named by VLM_BENCH_LIBRARY is kept.
        if (ownFolder) std::filesystem::remove_all(folder);
    }
};

// Built on the first call only; main calls it before running the benchmarks, so loading the
// library is never timed.
Library& library() {
    static Library l;
    return l;
}

void ExpandWholeLibrary(benchmark::State& state) {
    Library& l = library();
    std::vector<char> out;
    // One output buffer serves every part, sized to the longest decoded part plus 64 bytes.
    for (const auto& p : l.parts) out.resize(std::max(out.size(), p.length + 64));
    for (auto _ : state) {
        for (const auto& p : l.parts) {
            if (!l.data.ExpandCodes(out.data(), p.length, p.codes.data(), p.codes.size(), p.book))
                state.SkipWithError("damaged part");
            benchmark::DoNotOptimize(out.data());
        }
    }
    // Counts every part's decoded bytes per iteration, so the framework reports decoded megabytes
    // per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(l.decodedBytes));
}
BENCHMARK(ExpandWholeLibrary)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    library();
    benchmark::RunSpecifiedBenchmarks();
    // The figure the issue asks for, measured once more outside the framework.
    Library& l = library();
    // Starts at 1 MiB and grows only if some part needs more.
    std::vector<char> out(1 << 20);
    for (const auto& p : l.parts) out.resize(std::max(out.size(), p.length + 64));
    const auto t0 = std::chrono::steady_clock::now();
    for (const auto& p : l.parts) l.data.ExpandCodes(out.data(), p.length, p.codes.data(), p.codes.size(), p.book);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // For example, 300 MB of decoded text expanded in 0.5 s prints 600 MB/s.
    std::printf("expansion throughput: %.0f MB/s (%.1f MB of text in %.3f s)\n", l.decodedBytes / 1e6 / s,
                l.decodedBytes / 1e6, s);
    benchmark::Shutdown();
    return 0;
}
