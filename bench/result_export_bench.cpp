// A search result's export through the program's export dialog (OK to the
// file written, progress bars, Esc polling and the book text around each hit
// included), beside a plain peer that writes the same file straight: with
// text, a scan of the decoded books that appends each hit's address and the
// text around it; addresses only, a writer of the addresses it was handed,
// which reads no book. The dialog's overhead is the ratio.
//
// The hits are every place of the library's most frequent words, about
// VLM_BENCH_HITS of them (50,000 when unset), in page order per book.
// VLM_BENCH_LIBRARY names a library folder written by
// `vlm2-build-library DIR --synthetic N`; without it a synthetic library of
// VLM_BENCH_BOOKS books (2,000 when unset) is written into a temporary folder.
#include "app/ui/vlm1_app.h"
#include "bench/alternating_turns.h"
#include "bench/bench_library.h"
#include "bench/benchmark_turns.h"
#include "platform/asker.h"
#include "frame/ui/main_frame.h"
#include "program/program.h"
#include "reader/ui/first_open_warm_up.h"
#include "search/ui/sr_to_txt.h"
#include "tools/builder/library_builder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSpinBox>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace {


constexpr int kContext = 200;

struct Bench {
    std::string folder;
    std::string output;
    bool ownFolder = false;
    vlm::ScriptedAsker asker;
    std::unique_ptr<vlm::program::Program> program;
    std::vector<vlm::search::ResultExportBook> books;
    std::size_t hits = 0;

    Bench() {
        if (const char* dir = std::getenv("VLM_BENCH_LIBRARY")) {
            folder = dir;
        } else {
            folder = (std::filesystem::temp_directory_path() / "vlm-bench-result-export").string();
            ownFolder = true;
            vlm::builder::BuildOptions options;
            options.syntheticBooks = std::getenv("VLM_BENCH_BOOKS") ? std::atoi(std::getenv("VLM_BENCH_BOOKS")) : 2000;
            std::fprintf(stderr, "writing a synthetic library of %d books to %s\n", options.syntheticBooks,
                         folder.c_str());
            vlm::builder::buildLibrary(folder, options);
        }
        output = (std::filesystem::temp_directory_path() / "vlm-bench-result-export.txt").string();
        vlm::program::ProgramOptions options;
        options.folder = folder;
        options.asker = &asker;
        program = vlm::program::BuildProgram(options);
        if (!program || !program->Start()) {
            std::fprintf(stderr, "the program did not start on %s\n", folder.c_str());
            std::exit(1);
        }
        CollectHits(std::getenv("VLM_BENCH_HITS") ? std::strtoull(std::getenv("VLM_BENCH_HITS"), nullptr, 10) : 50000);
        IdleUntilWarm();
    }

    // A user exports a result seconds after the start, not within its first
    // second: the first-open warm-up's steps (faces loaded, letters drawn) run
    // on the idle event loop first, instead of inside the export's Esc polling.
    void IdleUntilWarm() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto warming = [&] {
            QObject* frame = program->frame();
            if (!frame) return false;
            for (QObject* o : frame->findChildren<QObject*>())
                if (auto* w = dynamic_cast<vlm::reader::FirstOpenWarmUp*>(o); w && !w->Done()) return true;
            return false;
        };
        const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while ((std::chrono::steady_clock::now() < settled || warming()) && std::chrono::steady_clock::now() < deadline)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ~Bench() {
        if (program) program->End();
        program.reset();
        std::filesystem::remove(output);
        if (ownFolder) std::filesystem::remove_all(folder);
    }

    template <typename F>
    void forEachWord(const std::string& text, F&& f) {
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
            const std::size_t start = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\n') ++i;
            if (i > start) f(std::string_view(text).substr(start, i - start), start);
        }
    }

    // The places of the most frequent words until about wanted hits.
    void CollectHits(std::size_t wanted) {
        Cvlm1App& app = program->app();
        std::unordered_map<std::string, std::size_t> counts;
        std::string text;
        for (int book = 1; book <= app.g_nAllBooks; ++book) {
            if (!app.ReadPartText(book, 0, text)) continue;
            forEachWord(text, [&](std::string_view w, std::size_t) { ++counts[std::string(w)]; });
        }
        std::vector<std::pair<std::size_t, std::string>> byCount;
        for (auto& [w, n] : counts) byCount.push_back({n, w});
        std::sort(byCount.rbegin(), byCount.rend());
        std::unordered_map<std::string, int> chosen;
        std::size_t total = 0;
        for (const auto& [n, w] : byCount) {
            if (total >= wanted) break;
            chosen[w] = 1;
            total += n;
        }
        for (int book = 1; book <= app.g_nAllBooks; ++book) {
            if (!app.ReadPartText(book, 0, text)) continue;
            vlm::search::ResultExportBook b;
            b.book = book;
            b.titleFields = {app.g_aBookTable[static_cast<std::size_t>(book - 1)][1],
                             app.g_aBookTable[static_cast<std::size_t>(book - 1)][2], ""};
            forEachWord(text, [&](std::string_view w, std::size_t at) {
                if (!chosen.count(std::string(w))) return;
                b.hits.push_back({"p " + std::to_string(at / 2000 + 1), std::string(w)});
                b.places.push_back({0, static_cast<int>(at)});
            });
            hits += b.hits.size();
            if (!b.hits.empty()) books.push_back(std::move(b));
        }
    }

    double lastCpu = 0;  // processor seconds of the last export or scan

    // Seconds from OK to the file written, through the dialog.
    double Export(bool addressOnly) {
        CSrToTxt dialog(program->app(), program->app(), program->app());
        dialog.m_strPath = output;
        dialog.m_books = books;
        dialog.show();
        dialog.ensureInitialised();
        if (addressOnly) dialog.OnAddressOnly();
        else dialog.OnAddressAndText();
        dialog.m_pBefore->setValue(kContext);
        dialog.m_pAfter->setValue(kContext);
        QApplication::processEvents();
        const double cpu = vlm::bench::processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        dialog.accept();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        lastCpu = vlm::bench::processCpuSeconds() - cpu;
        if (dialog.result() != QDialog::Accepted) {
            std::fprintf(stderr, "the export did not finish\n");
            std::exit(1);
        }
        // A copy of the file for comparing the export of one tree with another's.
        if (const char* copy = std::getenv("VLM_BENCH_EXPORT_COPY"))
            std::filesystem::copy_file(output, std::string(copy) + (addressOnly ? ".addresses" : ".text"),
                                       std::filesystem::copy_options::overwrite_existing);
        return seconds;
    }

    // The peer: each book decoded once, each hit's address and text around it
    // appended, one write; addresses only, the addresses it was handed
    // appended and written, no text read.
    double PlainScan(bool addressOnly) {
        Cvlm1App& app = program->app();
        const double cpu = vlm::bench::processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::string out, text;
        for (const auto& b : books) {
            out += b.titleFields[0] + " - " + b.titleFields[1] + " \r\n";
            if (!addressOnly && !app.ReadPartText(b.book, 0, text)) return -1;
            for (std::size_t k = 0; k < b.hits.size(); ++k) {
                out += b.hits[k].statement + " : " + b.hits[k].place + " :\r\n";
                if (addressOnly) continue;
                const std::size_t at = static_cast<std::size_t>(b.places[k].position);
                const std::size_t from = at > kContext ? at - kContext : 0;
                for (char c : std::string_view(text).substr(from, 2 * kContext)) {
                    if (c == '\n') out += "\r\n";
                    else out += c;
                }
                out += "\r\n";
            }
            out += "----\r\n";
        }
        std::ofstream(output, std::ios::binary | std::ios::trunc) << out;
        lastCpu = vlm::bench::processCpuSeconds() - cpu;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

Bench* g_bench = nullptr;
// Each benchmark's iteration times in seconds, for the table rows printed at the end.
std::unordered_map<std::string, std::vector<double>> g_times, g_cpu;

void report(benchmark::State& state) {
    state.counters["hits"] = static_cast<double>(g_bench->hits);
    state.counters["books"] = static_cast<double>(g_bench->books.size());
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(g_bench->output)) / 1024.0;
}

std::string timesKey(double (Bench::*f)(bool), bool addressOnly) {
    return std::string(f == &Bench::Export ? "export" : "scan") + (addressOnly ? " addresses" : " text");
}

void run(benchmark::State& state, double (Bench::*f)(bool), bool addressOnly) {
    for (auto _ : state) {
        const double took = (g_bench->*f)(addressOnly);
        g_times[timesKey(f, addressOnly)].push_back(took);
        g_cpu[timesKey(f, addressOnly)].push_back(g_bench->lastCpu);
        state.SetIterationTime(took);
    }
    report(state);
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One row per kind of export: the dialog's export beside the plain scan, goal within 2x.
void printRows() {
    char ratio[32];
    for (const bool addressOnly : {false, true}) {
        const double ours = median(g_times[timesKey(&Bench::Export, addressOnly)]);
        const double scan = median(g_times[timesKey(&Bench::PlainScan, addressOnly)]);
        if (ours < 0 || scan <= 0) continue;
        double load[1] = {-1};
        ::getloadavg(load, 1);
        std::printf("%s: export %.1f ms (CPU %.1f ms), plain scan %.1f ms (CPU %.1f ms), load %.1f\n",
                    addressOnly ? "addresses only" : "with text", ours * 1e3,
                    median(g_cpu[timesKey(&Bench::Export, addressOnly)]) * 1e3, scan * 1e3,
                    median(g_cpu[timesKey(&Bench::PlainScan, addressOnly)]) * 1e3, load[0]);
        std::snprintf(ratio, sizeof ratio, "%.2f×", ours / scan);
        const std::string workload = "Export of a search result of " + std::to_string(g_bench->hits) + " hits (" +
                                     std::to_string(g_bench->books.size()) + " books), " +
                                     (addressOnly ? "addresses only" : "with ±200 characters of text") +
                                     ", OK to the file written (median of " +
                                     std::to_string(g_times[timesKey(&Bench::Export, addressOnly)].size()) + ")";
        vlm::bench::tableRow(workload, vlm::bench::msText(ours * 1e3),
                             (addressOnly ? "writer of the addresses it is handed, no text read, "
                                          : "plain scan writing the same ") +
                                 vlm::bench::msText(scan * 1e3),
                             ratio, addressOnly ? "≤ 2× the writer" : "≤ 2× the scan", ours <= 2 * scan ? "yes" : "no");
    }
}

void BM_ExportAddressOnly(benchmark::State& state) { run(state, &Bench::Export, true); }
void BM_ExportWithText(benchmark::State& state) { run(state, &Bench::Export, false); }
void BM_PlainScanAddressOnly(benchmark::State& state) { run(state, &Bench::PlainScan, true); }
void BM_PlainScanWithText(benchmark::State& state) { run(state, &Bench::PlainScan, false); }

// One run a turn: the export and its scan alternate (main).
BENCHMARK(BM_ExportAddressOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainScanAddressOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportWithText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainScanWithText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    Bench bench;
    g_bench = &bench;
    std::printf("%zu hits in %zu books\n", bench.hits, bench.books.size());
    vlm::bench::runBenchmarksInTurns(
        {"BM_ExportAddressOnly", "BM_PlainScanAddressOnly", "BM_ExportWithText", "BM_PlainScanWithText"}, 3);
    printRows();
    g_bench = nullptr;
    return 0;
}
