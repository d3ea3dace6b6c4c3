// Time from process start to the main window shown, with the program's
// processor time and peak resident memory at that moment, on the sample
// library and on the synthetic libraries of bench/bench_library.h
// (VLM_BENCH_LIBRARIES, for example the 2,000- and 10,000-book ones). The
// program runs under a real X server: the one of DISPLAY, or an Xvfb this
// benchmark starts (QT_QPA_PLATFORM=offscreen measures without one, which
// leaves out the cost of painting).
// The program answers "ready" on its single-instance channel once the main
// window is visible; the benchmark polls for it, then closes the program.
// Each library's first start is cold: its files are dropped from the page
// cache (posix_fadvise) before it. The peer is a plain Qt main window, started
// in turns with ours (ours, plain, ours, ...) so that a loaded machine weighs
// on both alike; the load average is printed with each row.
#include "bench/alternating_turns.h"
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

// Processor seconds a running process has used so far: the run times of its
// threads in nanoseconds (schedstat), or its user and system clock ticks
// (10 ms each) where the kernel keeps no scheduler statistics.
double cpuSecondsOf(qint64 pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code error;
    double ns = 0;
    bool any = false;
    for (const auto& task : fs::directory_iterator(proc + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        double run = 0;
        if (in >> run) {
            ns += run;
            any = true;
        }
    }
    if (any) return ns / 1e9;
    const std::string stat = vlm::readWholeFile(proc + "/stat").value_or(std::string());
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

using vlm::bench::dropFromPageCache;

Start startOnce(const std::string& programPath, const std::string& folder, const QProcessEnvironment& env) {
    const std::string key = folder + "/";
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QString::fromStdString(folder));
    const auto start = std::chrono::steady_clock::now();
    program.start(QString::fromStdString(programPath), {});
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

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The starts of one program (ours or the plain window) on one library.
struct Turns {
    std::vector<double> wallMs, cpuMs;
    double rssMb = 0;
    bool failed = false;
    void add(const Start& s) {
        if (s.seconds < 0) {
            failed = true;
            return;
        }
        wallMs.push_back(s.seconds * 1e3);
        cpuMs.push_back(s.cpuSeconds * 1e3);
        rssMb = std::max(rssMb, s.rssMb);
    }
    std::string text() const {
        char t[64];
        std::snprintf(t, sizeof t, "%s (CPU %s)", vlm::bench::msText(median(wallMs)).c_str(),
                      vlm::bench::msText(median(cpuMs)).c_str());
        return t;
    }
    void print(const std::string& name, double load) const {
        if (wallMs.empty()) return;
        std::printf("%-34s median %6.0f ms (best %4.0f, worst %4.0f), CPU median %4.0f ms (best %4.0f), peak RSS %5.0f MB, "
                    "load %.1f\n",
                    name.c_str(), median(wallMs), *std::min_element(wallMs.begin(), wallMs.end()),
                    *std::max_element(wallMs.begin(), wallMs.end()), median(cpuMs),
                    *std::min_element(cpuMs.begin(), cpuMs.end()), rssMb, load);
    }
};

std::string ratioText(double ours, double peer) {
    if (ours < 0 || peer <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f×", ours / peer);
    return text;
}

// The median ratio with its spread over the turns: each warm start of ours
// beside the plain window's start of the same turn.
std::string turnRatioText(const Turns& ours, const Turns& peer) {
    if (ours.wallMs.empty() || peer.wallMs.empty()) return "-";
    const vlm::bench::TurnRatioRange turns = vlm::bench::turnRatioRange(ours.wallMs, peer.wallMs);
    char text[64];
    std::snprintf(text, sizeof text, " (turns %.2f-%.2f×)", turns.low, turns.high);
    return ratioText(median(ours.wallMs), median(peer.wallMs)) + text;
}

std::string loadText(double load) {
    char text[32];
    std::snprintf(text, sizeof text, "load %.1f", load);
    return text;
}

// One library: a cold start of each program, then warm starts in turns (each
// program of ours, then the plain window, again and again), so that what
// the machine's other work costs falls alike on every one of them. The goals
// hold at 10,000 books: warm ≤ 2× the plain window, cold ≤ 1 s.
void report(const std::string& books, const std::string& folder, const std::vector<std::string>& programs,
            const QProcessEnvironment& env, int runs) {
    const bool goals = books == "10,000 books";
    std::vector<Turns> cold(programs.size()), warm(programs.size());
    for (std::size_t p = 0; p < programs.size(); ++p) {
        dropFromPageCache(folder);
        cold[p].add(startOnce(programs[p], folder, env));
    }
    const double coldLoad = loadAverage();
    Turns plain;
    for (std::size_t p = 0; p < programs.size(); ++p) startOnce(programs[p], folder, env);
    startPlainWindow(env);
    for (int i = 0; i < runs; ++i) {
        for (std::size_t p = 0; p < programs.size(); ++p) warm[p].add(startOnce(programs[p], folder, env));
        plain.add(startPlainWindow(env));
    }
    const double load = loadAverage();
    const double plainMs = median(plain.wallMs);
    plain.print(books + ", plain Qt window", load);
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const std::string who = programs.size() > 1 ? " [" + programs[p] + "]" : std::string();
        if (warm[p].failed || cold[p].failed) {
            std::printf("%s%s: the program ended before its main window was shown\n", books.c_str(), who.c_str());
            continue;
        }
        cold[p].print(books + ", cold" + who, coldLoad);
        warm[p].print(books + ", warm" + who, load);
        const double warmMs = median(warm[p].wallMs), coldMs = median(cold[p].wallMs);
        vlm::bench::tableRow("Start-up to the main window, " + books + ", warm (median of " + std::to_string(runs) +
                                 ", in turns with the peer, " + loadText(load) + ")" + who,
                             warm[p].text(), "plain Qt window " + plain.text(), turnRatioText(warm[p], plain),
                             goals ? "≤ 2× plain window" : "-", goals ? (warmMs <= 2 * plainMs ? "yes" : "no") : "-");
        vlm::bench::tableRow("Start-up to the main window, " + books + ", cold (library files out of the page cache, " +
                                 loadText(coldLoad) + ")" + who,
                             cold[p].text(), "plain Qt window " + plain.text(), ratioText(coldMs, plainMs),
                             goals ? "≤ 1 s" : "-", goals ? (coldMs <= 1000 ? "yes" : "no") : "-");
    }
}

std::string booksText(int books) {
    return (books >= 1000 ? std::to_string(books / 1000) + "," + std::to_string(books % 1000 + 1000).substr(1)
                          : std::to_string(books)) +
           " books";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // --program PATH (again for more): start these programs in turns instead of
    // this build's, to compare two builds in the same minutes; --runs N warm
    // starts of each; --no-sample leaves out the sample library.
    std::vector<std::string> programs;
    int runs = 5;
    bool sampleToo = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--program" && i + 1 < argc) programs.push_back(argv[++i]);
        else if (arg == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--no-sample") sampleToo = false;
    }
    if (programs.empty()) programs.push_back(VLM_PROGRAM);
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

    if (sampleToo) {
        const std::string sample = vlm::bench::benchWorkFolder() + "/startup-sample";
        fs::remove_all(sample);
        vlm::builder::buildLibrary(sample);
        report("the sample library", fs::canonical(sample).string(), programs, env, 10);
    }
    for (const auto& folder : vlm::bench::benchLibraryFolders()) {
        vlm::bench::BenchLibrary l;
        const int books = vlm::bench::loadBenchLibrary(folder, l) ? l.data.g_nAllBooks : 0;
        report(booksText(books), fs::canonical(folder).string(), programs, env, runs);
    }
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }
    return 0;
}
