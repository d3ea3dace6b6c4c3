// Time from process start to the main window shown, with the program's peak
// resident memory at that moment, on the sample library and on the synthetic
// libraries of bench/bench_library.h (VLM_BENCH_LIBRARIES, for example the
// 10,000-book one). The program runs under a real X server: the one of
// DISPLAY, or an Xvfb this benchmark starts (QT_QPA_PLATFORM=offscreen
// measures without one, which leaves out the cost of painting).
// The program answers "ready" on its single-instance channel once the main
// window is visible; the benchmark polls for it, then closes the program.
// Each library's first start is cold: its files are dropped from the page
// cache (posix_fadvise) before it. The peer is a plain Qt main window
// started the same way in the same run.
#include "bench/bench_library.h"
#include "platform/bounded_read.h"
#include "platform/single_instance.h"
#include "tools/builder/library_builder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The peak resident memory of a running process, in MB.
double peakRssOf(qint64 pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

// Processor seconds (user and system) a running process has used so far.
double cpuSecondsOf(qint64 pid) {
    const std::string stat = vlm::readWholeFile("/proc/" + std::to_string(pid) + "/stat").value_or(std::string());
    // The fields after the command name, which may hold blanks, start at its ')'.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::strtod(field.c_str(), nullptr);
        if (i == 15) system = std::strtod(field.c_str(), nullptr);
    }
    return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double loadAverage() {
    double load[1] = {-1};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

struct Start {
    double seconds = -1;
    double cpuSeconds = -1;
    double rssMb = -1;
};

// Drops every file of the library from the page cache.
void dropFromPageCache(const std::string& folder) {
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const int fd = ::open(e.path().c_str(), O_RDONLY);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

Start startOnce(const std::string& folder, const QProcessEnvironment& env) {
    const std::string key = folder + "/";
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QString::fromStdString(folder));
    const auto start = std::chrono::steady_clock::now();
    program.start(VLM_PROGRAM, {});
    bool ready = false;
    while (!ready && program.state() != QProcess::NotRunning) {
        ready = vlm::SingleInstance::send(key, "state", 200) == "ready";
        if (!ready) QThread::usleep(500);
    }
    Start s;
    if (ready) {
        s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        s.rssMb = peakRssOf(program.processId());
        s.cpuSeconds = cpuSecondsOf(program.processId());
    }
    vlm::SingleInstance::send(key, "close");
    if (!program.waitForFinished(30000)) program.kill();
    return s;
}

// The plain window's start to its first paint.
Start startPlainWindow(const QProcessEnvironment& env) {
    QProcess program;
    program.setProcessEnvironment(env);
    const auto start = std::chrono::steady_clock::now();
    program.start(VLM_PLAIN_WINDOW, {});
    Start s;
    while (program.state() != QProcess::NotRunning && !program.canReadLine()) program.waitForReadyRead(2);
    if (program.canReadLine() && program.readLine().startsWith("ready")) {
        s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        s.rssMb = peakRssOf(program.processId());
        s.cpuSeconds = cpuSecondsOf(program.processId());
    }
    program.closeWriteChannel();
    if (!program.waitForFinished(10000)) program.kill();
    return s;
}

double reportPlainWindow(const QProcessEnvironment& env, int runs) {
    std::vector<double> times, cpu;
    double rss = 0;
    startPlainWindow(env);
    for (int i = 0; i < runs; ++i) {
        const Start s = startPlainWindow(env);
        if (s.seconds < 0) {
            std::printf("plain Qt window did not start\n");
            return -1;
        }
        times.push_back(s.seconds);
        cpu.push_back(s.cpuSeconds);
        rss = std::max(rss, s.rssMb);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-28s start to window painted: median %6.0f ms (best %4.0f, worst %4.0f), CPU median %4.0f ms, "
                "peak RSS %5.0f MB, load %.1f\n",
                "plain Qt window (peer)", times[times.size() / 2] * 1e3, times.front() * 1e3, times.back() * 1e3,
                cpu[cpu.size() / 2] * 1e3, rss, loadAverage());
    return times[times.size() / 2] * 1e3;
}

std::string ratioText(double ours, double peer) {
    if (ours < 0 || peer <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f×", ours / peer);
    return text;
}

void report(const char* name, const std::string& folder, const QProcessEnvironment& env, int runs, double plainMs,
            const std::string& books) {
    std::vector<double> times, cpu, rss, plain;
    dropFromPageCache(folder);
    const Start cold = startOnce(folder, env);
    if (cold.seconds >= 0)
        std::printf("%-28s cold start (library files out of the page cache): %6.0f ms, CPU %4.0f ms, peak RSS %5.0f MB, "
                    "load %.1f\n",
                    name, cold.seconds * 1e3, cold.cpuSeconds * 1e3, cold.rssMb, loadAverage());
    for (int i = 0; i < runs; ++i) {
        const Start s = startOnce(folder, env);
        if (s.seconds < 0) {
            std::printf("%-28s the program ended before its main window was shown\n", name);
            return;
        }
        times.push_back(s.seconds);
        cpu.push_back(s.cpuSeconds);
        rss.push_back(s.rssMb);
        // The peer in the same turn: ours, plain window, ours, ...
        if (const Start p = startPlainWindow(env); p.seconds >= 0) plain.push_back(p.seconds);
    }
    if (!plain.empty()) {
        std::sort(plain.begin(), plain.end());
        plainMs = plain[plain.size() / 2] * 1e3;
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    const double warmMs = times[times.size() / 2] * 1e3, coldMs = cold.seconds < 0 ? -1 : cold.seconds * 1e3;
    const bool goals = books == "10,000 books";
    vlm::bench::tableRow("Start-up to the main window, " + books + ", warm (median of " + std::to_string(runs) + ")",
                         vlm::bench::msText(warmMs), "plain Qt window " + vlm::bench::msText(plainMs),
                         ratioText(warmMs, plainMs), goals ? "≤ 2× plain window" : "-",
                         goals ? (warmMs <= 2 * plainMs ? "yes" : "no") : "-");
    vlm::bench::tableRow("Start-up to the main window, " + books + ", cold (library files out of the page cache)",
                         vlm::bench::msText(coldMs), "plain Qt window " + vlm::bench::msText(plainMs),
                         ratioText(coldMs, plainMs), goals ? "≤ 1 s" : "-",
                         goals ? (coldMs >= 0 && coldMs <= 1000 ? "yes" : "no") : "-");
    // On a shared machine the wall time waits for other processes; the
    // processor time is what the start itself cost.
    std::printf("%-28s start to main window: median %6.0f ms (best %4.0f, worst %4.0f), CPU median %4.0f ms "
                "(best %4.0f), peak RSS %5.0f MB, load %.1f\n",
                name, times[times.size() / 2] * 1e3, times.front() * 1e3, times.back() * 1e3,
                cpu[cpu.size() / 2] * 1e3, cpu.front() * 1e3, *std::max_element(rss.begin(), rss.end()),
                loadAverage());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("VLM_ANSWERS", "");
    QProcess xvfb;
    const std::string platform = env.value("QT_QPA_PLATFORM").toStdString();
    if (platform.empty() || platform == "xcb") {
        if (env.value("DISPLAY").isEmpty()) {
            xvfb.start("Xvfb", {":87", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
            if (!xvfb.waitForStarted(5000)) {
                std::fprintf(stderr, "Xvfb is not installed: set DISPLAY or QT_QPA_PLATFORM=offscreen\n");
                return 1;
            }
            QThread::msleep(700);
            env.insert("DISPLAY", ":87");
        }
        env.insert("QT_QPA_PLATFORM", "xcb");
    }
    std::printf("platform %s, display %s\n", env.value("QT_QPA_PLATFORM").toUtf8().constData(),
                env.value("DISPLAY").toUtf8().constData());

    const double plainMs = reportPlainWindow(env, 10);
    const std::string sample = vlm::bench::benchWorkFolder() + "/startup-sample";
    fs::remove_all(sample);
    vlm::builder::buildLibrary(sample);
    report("sample library", fs::canonical(sample).string(), env, 10, plainMs, "the sample library");
    for (const auto& folder : vlm::bench::benchLibraryFolders()) {
        const std::string name = "library " + fs::path(folder).filename().string();
        vlm::bench::BenchLibrary l;
        const int books = vlm::bench::loadBenchLibrary(folder, l) ? l.data.g_nAllBooks : 0;
        const std::string count = (books >= 1000 ? std::to_string(books / 1000) + "," + std::to_string(books % 1000 + 1000).substr(1)
                                                 : std::to_string(books)) + " books";
        report(name.c_str(), fs::canonical(folder).string(), env, 5, plainMs, count);
    }
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }
    return 0;
}
