#pragma once
// The libraries the library-scale benchmarks run on, and their decoded text.
//
// VLM_BENCH_LIBRARIES names library folders written by
// `vlm2-build-library DIR --synthetic N` (separated by blanks); without it a
// synthetic library of 2,000 books of 150 KB is written into a temporary
// folder. VLM_BENCH_WORK is where decoded texts and peer databases are kept
// between runs (the temporary folder by default).
#include "app/core/ccrc.h"
#include "app/core/library_data.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vlm::bench {

struct BenchLibrary {
    std::string folder;
    std::string name;  // the folder's last component, for the work files
    Ccrc tables;
    LibraryData data;
    std::array<std::uint16_t, 256> codeTable{};
};

// Every library to run on; exits with a message when one cannot be loaded.
std::vector<std::string> benchLibraryFolders();
bool loadBenchLibrary(const std::string& folder, BenchLibrary& library);
std::string benchWorkFolder();

// Calls f(book, part, text) for every book part in own-space order (main
// texts, footnotes, commentaries), text in the program's code.
template <typename F>
void forEachDecodedPart(BenchLibrary& l, F&& f) {
    std::vector<std::uint8_t> codes;
    std::string text;
    for (const int part : {0, 2, 1})
        for (int book = 1; book <= l.data.g_nAllBooks; ++book) {
            codes.clear();
            const auto length = static_cast<std::size_t>(l.data.PartLength(book, part));
            text.assign(length + 64, '\0');
            if (length && (l.data.ReadCodedBlock(book, part, codes) == LibraryData::BlockStatus::Damaged ||
                           !l.data.ExpandCodes(text.data(), length, codes.data(), codes.size(), book)))
                throw std::runtime_error("a damaged part in " + l.folder);
            text.resize(length);
            f(book, part, text);
        }
}

// Program code to UTF-8 through the library's code table.
std::string toUtf8(const BenchLibrary& l, const std::string& code);

// Wall seconds of running a program to its end with its output discarded;
// its standard output is kept in out when given. Negative when it could not run.
double runProgram(const std::vector<std::string>& argv, std::string* out = nullptr);

// What one run of a program cost: wall and processor seconds (user and
// system, of that child alone) and its peak resident memory in MB; every
// figure negative when it could not run or failed.
struct ProgramRun {
    double wallSeconds = -1;
    double cpuSeconds = -1;
    double peakRssMb = -1;
};
ProgramRun runProgramMeasured(const std::vector<std::string>& argv, std::string* out = nullptr);

// Peak resident memory of this process, in MB.
double peakRssMb();

// The load average over the last 1, 5 and 15 minutes, as "3.58 5.62 8.17".
std::string loadAverageText();
// The last minute's load average alone, as /proc/loadavg writes it ("3.58").
std::string oneMinuteLoad();
// Processor seconds (user and system) of this process's ended children
// (this process's own: processCpuSeconds, bench/alternating_turns.h).
double childrenCpuSeconds();
// Drops every file of the folder from the page cache, so that the next
// reading comes from the disk as the first one after a reboot would.
void dropFromPageCache(const std::string& folder);

// One row of docs/benchmarks.md's table, printed as a line starting "ROW|"
// that bench/run-all collects: workload, ours, peer, ratio, goal, met and
// the load average the figures were taken at (now, unless given).
void tableRow(const std::string& workload, const std::string& ours, const std::string& peer,
              const std::string& ratio, const std::string& goal, const std::string& met,
              const std::string& load = loadAverageText());
// A duration in milliseconds as the table shows it ("-" when negative).
std::string msText(double ms);

}  // namespace vlm::bench
