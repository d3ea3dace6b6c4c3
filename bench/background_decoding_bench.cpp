// The book window's background decoding beside the bare expansion of the same
// text. A synthetic book of about 22 MB of main text (with its commentary and
// footnotes) is opened in the program started through the same wiring as
// main(); from its first page painted until its three views are fully
// decoded the process's processor time and its resident memory (private and
// file-backed apart) are taken. The peer is the expansion of the same three
// parts' codes into a reused buffer (LibraryData::ExpandCodes, about 1 GB/s),
// the decoding of each part at once through BookPartText (what the ticks add
// up to without the event loop) tells where the time goes. Turns alternate:
// expansion, window, expansion, window, …
//
// VLM_BENCH_WORK is where the synthetic book is written (the temporary
// folder by default); VLM_BENCH_TURNS the turns (3 when unset). Runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "app/core/page_index.h"
#include "app/ui/vlm1_app.h"
#include "bench/alternating_turns.h"
#include "bench/bench_library.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "program/program.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "text/core/book_part_text.h"
#include "tools/builder/library_builder.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double cpuMs() { return vlm::bench::processCpuSeconds() * 1e3; }

struct Rss {
    double anon = 0, file = 0;  // MB
};

Rss rss() {
    Rss r;
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("RssAnon:", 0) == 0) r.anon = std::strtod(line.c_str() + 8, nullptr) / 1024.0;
        if (line.rfind("RssFile:", 0) == 0) r.file = std::strtod(line.c_str() + 8, nullptr) / 1024.0;
    }
    return r;
}

double load() {
    double l[1] = {-1};
    ::getloadavg(l, 1);
    return l[0];
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct Turn {
    double openCpu = 0, backgroundCpu = 0, backgroundWall = 0;
    Rss before, shown, decoded;
};

// The book opened as the program opens one, its first page painted, then the
// event loop run until its three views are decoded.
bool windowTurn(CMainFrame& frame, Cvlm1App& app, int book, Turn& t) {
    settle();
    t.before = rss();
    const double cpu0 = cpuMs();
    app.OpenBookAt(book, 0, 0, 0, 0);
    CSplitfrm* window = frame.ActiveBookFrame();
    if (!window || window->m_nBook != book) return false;
    CStudy* main = window->MainView();
    while (main->m_nLastShown < main->m_nFirstShown) QApplication::processEvents();
    const double cpu1 = cpuMs();
    t.shown = rss();
    const auto shown = Clock::now();
    const auto allDecoded = [&] {
        for (int part = 0; part < 3; ++part)
            if (CStudy* view = window->View(part); view && !view->FullyDecoded()) return false;
        return true;
    };
    while (!allDecoded() && Clock::now() - shown < std::chrono::seconds(120))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    t.backgroundWall = ms(Clock::now() - shown);
    t.backgroundCpu = cpuMs() - cpu1;
    t.openCpu = cpu1 - cpu0;
    t.decoded = rss();
    // Asked before the close: closing deletes the window and its views.
    const bool decoded = allDecoded();
    frame.OnCloseAllWindows();
    settle();
    return decoded;
}

// The three parts' codes expanded into a buffer reused from turn to turn.
double expansionTurn(Cvlm1App& app, int book, std::vector<char>& out) {
    std::vector<std::vector<std::uint8_t>> codes(3);
    for (int part = 0; part < 3; ++part) app.ReadCodedBlock(book, part, codes[static_cast<std::size_t>(part)]);
    const double cpu = cpuMs();
    for (int part = 0; part < 3; ++part) {
        const auto length = static_cast<std::size_t>(app.PartLength(book, part));
        const auto& c = codes[static_cast<std::size_t>(part)];
        if (length && !app.ExpandCodes(out.data(), length, c.data(), c.size(), book)) return -1;
    }
    return cpuMs() - cpu;
}

// The three parts decoded at once, as the ticks would without the event loop.
double atOnceTurn(Cvlm1App& app, int book) {
    CPageA index(app);
    index.ReadBookPart(book, 0);
    const double cpu = cpuMs();
    for (int part = 0; part < 3; ++part) {
        vlm::text::TextBuffer text;
        vlm::text::BookPartText partText(text);
        if (partText.Load(app, book, part, index, app.CodeTable) == vlm::text::BookPartText::LoadResult::Damaged)
            return -1;
        while (!partText.FullyDecoded()) partText.DecodeStep(INT_MAX);
    }
    return cpuMs() - cpu;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int turns = std::max(1, std::getenv("VLM_BENCH_TURNS") ? std::atoi(std::getenv("VLM_BENCH_TURNS")) : 3);
    const fs::path work = std::getenv("VLM_BENCH_WORK") ? fs::path(std::getenv("VLM_BENCH_WORK")) : fs::temp_directory_path();
    const std::string folder = (work / "vlm-bench-background-decoding").string();
    fs::create_directories(work);
    fs::remove_all(folder);
    vlm::builder::BuildOptions options;
    options.syntheticBooks = 1;
    options.syntheticBytesPerBook = 30u << 20;  // the main text gets about 70 %
    vlm::builder::buildLibrary(folder, options);

    vlm::ScriptedAsker asker;
    vlm::program::ProgramOptions programOptions;
    programOptions.folder = folder;
    programOptions.asker = &asker;
    auto program = vlm::program::BuildProgram(programOptions);
    if (!program || !program->Start() || !program->frame()) {
        std::fprintf(stderr, "the program did not start on %s\n", folder.c_str());
        return 1;
    }
    CMainFrame& frame = *program->frame();
    frame.show();
    QApplication::setActiveWindow(&frame);
    settle();
    Cvlm1App& app = program->app();
    const int book = 1;
    std::size_t characters = 0, largest = 0;
    for (int part = 0; part < 3; ++part) {
        const auto length = static_cast<std::size_t>(app.PartLength(book, part));
        characters += length;
        largest = std::max(largest, length);
    }
    std::vector<char> out(largest + 64 + static_cast<std::size_t>(app.LargestWordLength()));
    expansionTurn(app, book, out);  // the buffer's pages and the dictionary's chunks

    std::vector<double> bare, atOnce, background, backgroundWall, openCpu, anonGrowth, fileGrowth, anonAtFirst;
    bool ok = true;
    for (int i = 0; i < turns && ok; ++i) {
        bare.push_back(expansionTurn(app, book, out));
        atOnce.push_back(atOnceTurn(app, book));
        Turn t;
        ok = windowTurn(frame, app, book, t);
        background.push_back(t.backgroundCpu);
        backgroundWall.push_back(t.backgroundWall);
        openCpu.push_back(t.openCpu);
        anonAtFirst.push_back(t.shown.anon - t.before.anon);
        anonGrowth.push_back(t.decoded.anon - t.before.anon);
        fileGrowth.push_back(t.decoded.file - t.before.file);
        std::printf("turn %d: bare expansion %.1f ms CPU, at once %.1f ms CPU, opening %.1f ms CPU, background "
                    "%.1f ms CPU (%.0f ms wall), private memory +%.1f MB at the first page, +%.1f MB decoded, "
                    "file-backed +%.1f MB, load %.1f\n",
                    i + 1, bare.back(), atOnce.back(), t.openCpu, t.backgroundCpu, t.backgroundWall,
                    anonAtFirst.back(), anonGrowth.back(), fileGrowth.back(), load());
    }
    frame.close();
    program->End();
    program.reset();
    fs::remove_all(folder);
    if (!ok) {
        std::fprintf(stderr, "the book window did not open or did not finish decoding\n");
        return 1;
    }

    const double decodedMb = static_cast<double>(characters) * 2 / (1 << 20);
    const double b = median(bare), o = median(atOnce), g = median(background);
    const double anon = median(anonGrowth), file = median(fileGrowth);
    constexpr double kFixedMb = 8;
    const bool timeMet = g <= 3 * b;
    const bool memoryMet = anon + std::max(file, 0.0) <= decodedMb + kFixedMb;
    std::printf("background decoding of %.1f M characters (%.1f MB decoded, three parts), medians of %d turns: "
                "%.1f ms CPU (%.0f ms wall) after the first page, %.2f× the bare expansion's %.1f ms CPU; "
                "decoding at once %.1f ms CPU; memory +%.1f MB private, +%.1f MB file-backed; load %.1f\n",
                static_cast<double>(characters) / 1e6, decodedMb, turns, g, median(backgroundWall), g / b, b, o, anon,
                file, load());
    std::printf("where the time goes: the expansion %.1f ms, the decoding's own extra (UTF-16, line ends, fresh "
                "pages) %.1f ms, the ticks and the event loop %.1f ms\n",
                b, o - b, g - o);
    char ours[160], peer[64], ratio[32], workload[160], goal[160];
    std::snprintf(workload, sizeof workload,
                  "Background decoding of a synthetic book (%.1f M characters in three parts) after its first page",
                  static_cast<double>(characters) / 1e6);
    std::snprintf(ours, sizeof ours, "%.0f ms CPU (%.0f ms wall), memory +%.0f MB", g, median(backgroundWall),
                  anon + std::max(file, 0.0));
    std::snprintf(peer, sizeof peer, "bare expansion %.0f ms CPU", b);
    std::snprintf(ratio, sizeof ratio, "%.2f×", g / b);
    std::snprintf(goal, sizeof goal, "≤ 3× the expansion; memory ≤ the decoded %.0f MB + %.0f MB", decodedMb,
                  kFixedMb);
    vlm::bench::tableRow(workload, ours, peer, ratio, goal,
                         timeMet && memoryMet ? "yes" : !timeMet && !memoryMet ? "no" : timeMet ? "time yes, memory no" : "memory yes, time no");
    return 0;
}
