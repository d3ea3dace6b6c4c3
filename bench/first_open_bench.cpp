// The first book opened after a fresh start, as the user meets it: the program
// starts on a real X server (an Xvfb of its own), F6 brings the Book sheet
// with its first book selected, and once the program is idle Return is
// pressed through the X test extension. The time runs from that key to the
// first page's ink on the screen, read back from the X server.
//
// What "the first page on screen" looks like is learnt from one start that
// is not counted: the screen before Return and a while after it give the
// pixels the book window inks. Each counted start polls the screen until at
// least 90 % of those pixels are inked.
//
// Each start runs on a fresh copy of the sample library (the program writes
// its settings on closing). The cold starts drop the copy's files from the
// page cache before the program starts, as after a reboot; the warm ones do
// not. Beside the wall time the program's processor time over the same span
// (its threads' run time from /proc/<pid>/task/*/schedstat, which counts in
// nanoseconds where /proc/<pid>/stat counts in 10 ms ticks).
#include "bench/bench_library.h"
#include "platform/bounded_read.h"
#include "platform/single_instance.h"
#include "tools/builder/library_builder.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double loadAverage() {
    double load[1] = {-1};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

// Processor milliseconds the process's threads have run so far.
double cpuMsOf(qint64 pid) {
    double ns = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        const auto text = vlm::readWholeFile(task.path().string() + "/schedstat");
        if (text) ns += std::strtod(text->c_str(), nullptr);
    }
    return ns / 1e6;
}

using vlm::bench::dropFromPageCache;

// The X server's screen, read back through shared memory.
class Screen {
public:
    explicit Screen(const std::string& display) {
        m_display = XOpenDisplay(display.c_str());
        if (!m_display) return;
        const int screen = DefaultScreen(m_display);
        m_root = RootWindow(m_display, screen);
        m_width = DisplayWidth(m_display, screen);
        m_height = DisplayHeight(m_display, screen);
        m_image = XShmCreateImage(m_display, DefaultVisual(m_display, screen), DefaultDepth(m_display, screen),
                                  ZPixmap, nullptr, &m_shm, m_width, m_height);
        m_shm.shmid = ::shmget(IPC_PRIVATE, m_image->bytes_per_line * m_image->height, IPC_CREAT | 0600);
        m_shm.shmaddr = m_image->data = static_cast<char*>(::shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(m_display, &m_shm);
        XSync(m_display, False);
        // Gone once both sides have detached.
        ::shmctl(m_shm.shmid, IPC_RMID, nullptr);
    }
    ~Screen() {
        if (!m_display) return;
        XShmDetach(m_display, &m_shm);
        XDestroyImage(m_image);
        ::shmdt(m_shm.shmaddr);
        XCloseDisplay(m_display);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool ok() const { return m_display != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Reads the whole screen; pixel(x, y) then answers from it.
    void grab() { XShmGetImage(m_display, m_root, m_image, 0, 0, AllPlanes); }
    std::uint32_t pixel(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(m_image->data + y * m_image->bytes_per_line)[x];
    }
    static bool dark(std::uint32_t p) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return r * 3 + g * 6 + b < 1000;  // luma below about 100
    }
    QImage toImage() const {
        QImage out(m_width, m_height, QImage::Format_RGB32);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) out.setPixel(x, y, pixel(x, y) | 0xFF000000u);
        return out;
    }

    void key(KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
    }

    // Gives the keyboard to the largest shown top-level window of the process.
    bool focusWindowOf(qint64 pid) {
        const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", True);
        if (pidAtom == None) return false;
        Window rootBack = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, m_root, &rootBack, &parent, &children, &count)) return false;
        Window best = 0;
        long bestArea = 0;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(m_display, children[i], &a) || a.map_state != IsViewable) continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &after, &data) == Success &&
                data) {
                const long owner = *reinterpret_cast<long*>(data);
                XFree(data);
                if (owner == pid && long(a.width) * a.height > bestArea) {
                    best = children[i];
                    bestArea = long(a.width) * a.height;
                }
            }
        }
        if (children) XFree(children);
        if (!best) return false;
        XSetInputFocus(m_display, best, RevertToParent, CurrentTime);
        XSync(m_display, False);
        return true;
    }

private:
    Display* m_display = nullptr;
    Window m_root = 0;
    int m_width = 0, m_height = 0;
    XImage* m_image = nullptr;
    XShmSegmentInfo m_shm{};
};

// The pixels the first page inks: dark once the book is shown, not dark
// under the Book sheet before.
struct InkMask {
    std::vector<std::pair<int, int>> points;
    int left = 0, top = 0, right = 0, bottom = 0;
};

std::vector<std::uint8_t> darkMap(const Screen& s) {
    std::vector<std::uint8_t> map(std::size_t(s.width()) * s.height());
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) map[std::size_t(y) * s.width() + x] = Screen::dark(s.pixel(x, y));
    return map;
}

double inkedShare(const Screen& s, const InkMask& mask) {
    std::size_t inked = 0;
    for (const auto& [x, y] : mask.points) inked += Screen::dark(s.pixel(x, y));
    return mask.points.empty() ? 0 : double(inked) / double(mask.points.size());
}

// Waits until the process has used under 2 ms of processor time in 300 ms.
double waitIdle(qint64 pid, int limitMs) {
    const auto start = Clock::now();
    double last = cpuMsOf(pid);
    while (msSince(start) < limitMs) {
        QThread::msleep(300);
        const double now = cpuMsOf(pid);
        if (now - last < 2) break;
        last = now;
    }
    return msSince(start);
}

struct Opening {
    double wallMs = -1, cpuMs = -1, firstInkMs = -1, readyMs = -1, load = -1;
};

class Bench {
public:
    Bench(std::string pristine, std::string work, QProcessEnvironment env, std::string display)
        : m_pristine(std::move(pristine)), m_work(std::move(work)), m_env(std::move(env)), m_screen(display) {}

    bool ok() const { return m_screen.ok(); }

    // One fresh start; learn = take the screens the counted starts compare with.
    std::optional<Opening> run(bool cold, bool learn, const QString& executable = VLM_PROGRAM) {
        fs::remove_all(m_work);
        fs::copy(m_pristine, m_work, fs::copy_options::recursive);
        const std::string folder = fs::canonical(m_work).string();
        if (cold) dropFromPageCache(folder);
        QProcess program;
        program.setProcessEnvironment(m_env);
        program.setWorkingDirectory(QString::fromStdString(folder));
        Opening o;
        const auto started = Clock::now();
        program.start(executable, {});
        const std::string key = folder + "/";
        bool ready = false;
        while (!ready && program.state() != QProcess::NotRunning && msSince(started) < 60000) {
            ready = vlm::SingleInstance::send(key, "state", 200) == "ready";
            if (!ready) QThread::usleep(500);
        }
        const qint64 pid = program.processId();
        std::optional<Opening> result;
        if (ready) {
            o.readyMs = msSince(started);
            result = openFirstBook(pid, learn, o);
        }
        vlm::SingleInstance::send(key, "close");
        if (!program.waitForFinished(30000)) program.kill();
        fs::remove_all(m_work);
        return result;
    }

    const InkMask& mask() const { return m_mask; }
    void saveLearnt(const std::string& path) const { m_shown.save(QString::fromStdString(path)); }

private:
    std::optional<Opening> openFirstBook(qint64 pid, bool learn, Opening& o) {
        waitIdle(pid, 5000);
        if (!m_screen.focusWindowOf(pid)) {
            std::fprintf(stderr, "the program's window was not found on the X server\n");
            return std::nullopt;
        }
        // The Book sheet, with its list's first book selected.
        m_screen.key(XK_F6);
        QThread::msleep(200);
        // The user reads the list: the program has the time its idle work takes.
        waitIdle(pid, 15000);
        m_screen.grab();
        std::vector<std::uint8_t> before;
        if (learn) before = darkMap(m_screen);
        // VLM_BENCH_PERF=FILE records the program's profile over the opening.
        QProcess perf;
        const QString perfFile = qEnvironmentVariable("VLM_BENCH_PERF");
        if (!learn && !perfFile.isEmpty()) {
            perf.start("perf", {"record", "-F", "15000", "--call-graph", "dwarf,32768", "-o", perfFile, "-p",
                                QString::number(pid)});
            perf.waitForStarted();
            QThread::msleep(1500);
        }
        o.load = loadAverage();
        const double cpu = cpuMsOf(pid);
        const auto pressed = Clock::now();
        m_screen.key(XK_Return);
        if (learn) {
            QThread::msleep(3000);
            waitIdle(pid, 15000);
            m_screen.grab();
            m_shown = m_screen.toImage();
            learnMask(before);
            return o;
        }
        std::vector<std::pair<double, double>> trace;
        for (;;) {
            m_screen.grab();
            const double share = inkedShare(m_screen, m_mask);
            const double at = msSince(pressed);
            if (trace.empty() || share != trace.back().second) trace.emplace_back(at, share);
            if (o.firstInkMs < 0 && share >= 0.05) {
                o.firstInkMs = at;
                if (qEnvironmentVariableIsSet("VLM_BENCH_VERBOSE"))
                    m_screen.toImage().save(QString::fromStdString(m_work + "-first-ink.png"));
            }
            if (share >= 0.9) {
                o.wallMs = at;
                o.cpuMs = cpuMsOf(pid) - cpu;
                if (perf.state() != QProcess::NotRunning) {
                    ::kill(static_cast<pid_t>(perf.processId()), SIGINT);
                    perf.waitForFinished(30000);
                }
                break;
            }
            if (at > 20000) {
                std::fprintf(stderr, "the first page did not show within 20 s (%.0f %% inked)\n", share * 100);
                return std::nullopt;
            }
        }
        if (qEnvironmentVariableIsSet("VLM_BENCH_VERBOSE")) {
            std::printf("   inked share over time:");
            for (const auto& [at, share] : trace) std::printf(" %.1f ms %.0f %%;", at, share * 100);
            std::printf("\n");
        }
        return o;
    }

    void learnMask(const std::vector<std::uint8_t>& before) {
        m_mask = {};
        m_mask.left = m_screen.width();
        m_mask.top = m_screen.height();
        for (int y = 0; y < m_screen.height(); ++y)
            for (int x = 0; x < m_screen.width(); ++x)
                if (Screen::dark(m_screen.pixel(x, y)) && !before[std::size_t(y) * m_screen.width() + x]) {
                    m_mask.points.emplace_back(x, y);
                    m_mask.left = std::min(m_mask.left, x);
                    m_mask.top = std::min(m_mask.top, y);
                    m_mask.right = std::max(m_mask.right, x);
                    m_mask.bottom = std::max(m_mask.bottom, y);
                }
    }

    std::string m_pristine, m_work;
    QProcessEnvironment m_env;
    Screen m_screen;
    InkMask m_mask;
    QImage m_shown;
};

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string freeDisplay() {
    for (int n = 120; n < 200; ++n)
        if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) return ":" + std::to_string(n);
    return ":119";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("VLM_ANSWERS", "");
    env.insert("QT_QPA_PLATFORM", "xcb");
    const std::string display = freeDisplay();
    QProcess xvfb;
    xvfb.start("Xvfb", {QString::fromStdString(display), "-screen", "0", "1366x800x24", "-nolisten", "tcp"});
    if (!xvfb.waitForStarted(5000)) {
        std::fprintf(stderr, "Xvfb is not installed\n");
        return 1;
    }
    QThread::msleep(700);
    env.insert("DISPLAY", QString::fromStdString(display));

    const std::string work = vlm::bench::benchWorkFolder();
    const std::string pristine = work + "/first-open-sample";
    fs::remove_all(pristine);
    vlm::builder::buildLibrary(pristine);
    int code = 0;
    {
        Bench bench(pristine, work + "/first-open-run", env, display);
        if (!bench.ok() || !bench.run(false, true) || bench.mask().points.size() < 500) {
            std::fprintf(stderr, "the book's first page was not seen on the screen\n");
            code = 1;
        } else {
            const InkMask& m = bench.mask();
            bench.saveLearnt(work + "/first-open-shown.png");
            std::printf("Book sheet Return (XTest) -> first page on the X server's screen, sample library's first "
                        "book; %zu pixels of ink in (%d,%d)-(%d,%d), screen kept in %s/first-open-shown.png\n",
                        m.points.size(), m.left, m.top, m.right, m.bottom, work.c_str());
            // VLM_BENCH_BEFORE names another build of the program (the tree
            // before a change), run in the same turns.
            const QString before = qEnvironmentVariable("VLM_BENCH_BEFORE");
            std::vector<double> wall[2], cpu[2], beforeWall[2], beforeCpu[2];
            // Cold and warm in turns, so that both meet the same load.
            for (int i = 0; i < 2 * starts; ++i) {
                const bool cold = i % 2 == 1;
                for (const bool ours : {true, false}) {
                    if (!ours && before.isEmpty()) continue;
                    const auto o = ours ? bench.run(cold, false) : bench.run(cold, false, before);
                    if (!o) {
                        code = 1;
                        continue;
                    }
                    std::printf("  %s%s start %2d: ready %5.0f ms, first ink %6.1f ms, first page %6.1f ms, CPU %6.1f "
                                "ms, load %.1f\n",
                                ours ? "" : "before: ", cold ? "cold" : "warm", i / 2 + 1, o->readyMs, o->firstInkMs,
                                o->wallMs, o->cpuMs, o->load);
                    std::fflush(stdout);
                    (ours ? wall : beforeWall)[cold].push_back(o->wallMs);
                    (ours ? cpu : beforeCpu)[cold].push_back(o->cpuMs);
                }
            }
            if (!before.isEmpty())
                for (const bool cold : {false, true})
                    std::printf("before, %s: median of %zu fresh starts %.1f ms (CPU %.1f ms)\n", cold ? "cold" : "warm",
                                beforeWall[cold].size(), median(beforeWall[cold]), median(beforeCpu[cold]));
            for (const bool cold : {false, true}) {
                const double w = median(wall[cold]), c = median(cpu[cold]);
                const char* kind = cold ? "cold (library files out of the page cache at the start)" : "warm";
                std::printf("%s: median of %zu fresh starts %.1f ms (CPU %.1f ms), load %.1f\n", kind,
                            wall[cold].size(), w, c, loadAverage());
                char ours[96];
                std::snprintf(ours, sizeof ours, "%s (CPU %s), load %.1f", vlm::bench::msText(w).c_str(),
                              vlm::bench::msText(c).c_str(), loadAverage());
                vlm::bench::tableRow(std::string("First book after a fresh start, Return on the Book sheet (XTest) to "
                                                 "the first page on screen, ") +
                                         kind + ", median of " + std::to_string(wall[cold].size()),
                                     ours, "-", "-", "≤ 20 ms", w >= 0 && w <= 20 ? "yes" : "no");
            }
        }
    }
    fs::remove_all(pristine);
    xvfb.terminate();
    xvfb.waitForFinished(3000);
    return code;
}
