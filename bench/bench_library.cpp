/*
 * Helpers the benchmarks share: finding and loading the libraries they run on, turning the
 * program's coded text into UTF-8, running another program while taking its wall time, processor
 * time and peak memory, reading this process's own figures and the load average, and printing
 * table rows. benchLibraryFolders comes first and writes a synthetic library when none is named.
 * loadBenchLibrary then fills a BenchLibrary whose code table toUtf8 reads. runProgram is
 * runProgramMeasured keeping only its wall time, and oneMinuteLoad cuts the first figure from
 * loadAverageText.
 */
#include "bench/bench_library.h"
#include "app/core/data_file_entries.h"

#include "platform/le_bytes.h"
#include "platform/bounded_read.h"
#include "tools/builder/library_builder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The spawned child is given this process's own environment.
extern char** environ;

namespace fs = std::filesystem;

namespace vlm::bench {

std::string benchWorkFolder() {
    const char* w = std::getenv("VLM_BENCH_WORK");
    // An empty VLM_BENCH_WORK counts as unset.
    const std::string folder = w && *w ? w : (fs::temp_directory_path() / "vlm-bench-work").string();
    fs::create_directories(folder);
    return folder;
}

std::vector<std::string> benchLibraryFolders() {
    std::vector<std::string> out;
    if (const char* list = std::getenv("VLM_BENCH_LIBRARIES")) {
        std::istringstream in(list);
        // Names are split at any whitespace. A variable of blanks alone gives no names and falls
        // back to the synthetic library, as an unset one does.
        for (std::string f; in >> f;) out.push_back(f);
    }
    if (!out.empty()) return out;
    const std::string folder = benchWorkFolder() + "/synthetic-2000";
    // The library is built only when its .ini file is missing, so later runs reuse it.
    if (!fs::exists(folder + "/Velmora2.ini")) {
        std::fprintf(stderr, "writing a synthetic library of 2000 books to %s\n", folder.c_str());
        builder::BuildOptions options;
        options.syntheticBooks = 2000;
        builder::buildLibrary(folder, options);
    }
    return {folder};
}

bool loadBenchLibrary(const std::string& folder, BenchLibrary& l) {
    l.folder = folder;
    l.name = fs::path(folder).filename().string();
    // A folder given with a trailing slash has an empty filename: "/x/lib/" gives "", so its
    // parent path "/x/lib" supplies "lib".
    if (l.name.empty()) l.name = fs::path(folder).parent_path().filename().string();
    if (!l.tables.GetFilenames(folder + "/Velmora2.ini") || !l.data.LoadAll(l.tables, false, "")) return false;
    const std::string table = vlm::readWholeFile(l.tables.FilePath(vlm::entry::kCodeTable)).value_or(std::string());
    // The table holds 256 units of two bytes each, so fewer than 512 bytes cannot fill codeTable.
    if (table.size() < 512) return false;
    LeReader units(table);
    for (auto& unit : l.codeTable) unit = units.u16();
    return true;
}

std::string toUtf8(const BenchLibrary& l, const std::string& code) {
    std::string out;
    out.reserve(code.size() * 2);
    for (const char ch : code) {
        // Each code byte maps to one 16-bit unit, which is written as one to three UTF-8 bytes; a
        // unit of 0xE9 becomes 0xC3 0xA9.
        const std::uint16_t u = l.codeTable[static_cast<unsigned char>(ch)];
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

ProgramRun runProgramMeasured(const std::vector<std::string>& argv, std::string* out) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int pipeFds[2];
    // A default ProgramRun has every figure at -1, which is the failure value.
    if (::pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output goes to the pipe's write end, its read end is closed, and
    // standard error goes to /dev/null.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The clock starts before the spawn, so the wall figure includes starting the program and
    // waiting for it.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return {};
    }
    // The parent closed its write end above, so read returns 0 once the child exits. The pipe is
    // drained before the wait so that a child with much output never blocks on a full pipe.
    char buffer[1 << 16];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        if (out) out->append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives this child's own usage, not the sum of every child so far.
    ::wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Exit statuses 0 and 1 both count as a run. A signal or any higher status gives all -1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return {};
    const auto secondsOf = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MB.
    return {seconds, secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double runProgram(const std::vector<std::string>& argv, std::string* out) {
    return runProgramMeasured(argv, out).wallSeconds;
}

double peakRssMb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

std::string loadAverageText() {
    double load[3] = {-1, -1, -1};
    if (::getloadavg(load, 3) != 3) return "-";
    char text[48];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

std::string oneMinuteLoad() {
    const std::string all = loadAverageText();
    // When the load is unknown the text is "-", which has no blank, so it is returned whole.
    return all.substr(0, all.find(' '));
}

double childrenCpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_CHILDREN, &u);
    // Only children already waited for are counted, as runProgramMeasured's wait4 does.
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void dropFromPageCache(const std::string& folder) {
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        // Dirty pages are flushed first because POSIX_FADV_DONTNEED drops only clean ones. An
        // offset and length of 0 cover the whole file. Files that cannot be opened are skipped.
        const int fd = ::open(e.path().c_str(), O_RDONLY);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void tableRow(const std::string& workload, const std::string& ours, const std::string& peer,
              const std::string& ratio, const std::string& goal, const std::string& met, const std::string& load) {
    std::printf("ROW|%s|%s|%s|%s|%s|%s|%s\n", workload.c_str(), ours.c_str(), peer.c_str(), ratio.c_str(), goal.c_str(),
                met.c_str(), load.c_str());
    // The row is flushed at once so it leaves before any later output, even when stdout is a pipe.
    std::fflush(stdout);
}

std::string msText(double ms) {
    if (ms < 0) return "-";
    char text[32];
    // Precision shrinks as the value grows: 3.456 gives "3.46 ms", 45.67 gives "45.7 ms" and 123.4
    // gives "123 ms".
    std::snprintf(text, sizeof text, ms < 10 ? "%.2f ms" : ms < 100 ? "%.1f ms" : "%.0f ms", ms);
    return text;
}

}  // namespace vlm::bench
