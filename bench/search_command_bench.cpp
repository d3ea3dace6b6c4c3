// A three-statement search through the running program, from the Search
// command to the results window painted with the result (the dialog's
// preparation, the worker thread, the progress window, the queued calls and
// the results window's fill and paint), beside the
// worker alone and the engine alone on the same statements: the thread and
// window overhead is the difference.
//
// VLM_BENCH_LIBRARY names a library folder written by
// `vlm2-build-library DIR --synthetic N`; without it a synthetic library of
// VLM_BENCH_BOOKS books (300 when unset) is written into a temporary folder.
#include "app/ui/vlm1_app.h"
#include "app/core/data_file_entries.h"
#include "bench/bench_library.h"
#include "bench/benchmark_turns.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "platform/bounded_read.h"
#include "program/program.h"
#include "search/core/library_search.h"
#include "search/core/search_range.h"
#include "search/core/statement_list_file.h"
#include "search/ui/search_dialog.h"
#include "search/ui/search_worker.h"
#include "search/ui/srch_win.h"
#include "tools/builder/library_builder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct Bench {
    std::string folder;
    bool ownFolder = false;
    vlm::ScriptedAsker asker;
    std::unique_ptr<vlm::program::Program> program;
    vlm::search::LibrarySearch engine;
    std::vector<std::string> statements;  // as typed
    int results = 0;

    Bench() {
        if (const char* dir = std::getenv("VLM_BENCH_LIBRARY")) {
            folder = dir;
        } else {
            folder = (std::filesystem::temp_directory_path() / "vlm-bench-search-command").string();
            ownFolder = true;
            vlm::builder::BuildOptions options;
            options.syntheticBooks = std::getenv("VLM_BENCH_BOOKS") ? std::atoi(std::getenv("VLM_BENCH_BOOKS")) : 300;
            std::fprintf(stderr, "writing a synthetic library of %d books to %s\n", options.syntheticBooks,
                         folder.c_str());
            vlm::builder::buildLibrary(folder, options);
        }
        std::string error;
        if (!engine.Open(folder, error)) {
            std::fprintf(stderr, "cannot open %s: %s\n", folder.c_str(), error.c_str());
            std::exit(1);
        }
        // A word, a phrase and a word of the first book.
        std::string text;
        engine.data.ReadPartText(1, 0, text);
        std::vector<std::string> words;
        std::istringstream in(text);
        for (std::string w; words.size() < 4 && in >> w;) words.push_back(w);
        if (words.size() < 4) std::exit(1);
        statements = {words[0], words[1] + " " + words[2], words[3]};

        vlm::program::ProgramOptions options;
        options.folder = folder;
        options.asker = &asker;
        program = vlm::program::BuildProgram(options);
        if (!program || !program->Start() || !program->frame() || !frame().g_pSearchDlg) {
            std::fprintf(stderr, "the program did not start on %s\n", folder.c_str());
            std::exit(1);
        }
        frame().show();
        std::vector<std::uint64_t> ends;
        for (const auto& rec : program->app().g_aAllBookInf) ends.push_back(rec.running);
        auto range = frame().m_searchRange;
        range.m_aSearchRange.clear();
        for (std::uint32_t u = 1; u <= ends.size(); ++u) {
            const auto t = vlm::search::wholeUnit(u, ends);
            range.m_aSearchRange.push_back({t.unit, t.first, t.last});
        }
        frame().SetSearchRangeState(range);
        // Every run searches every word: nothing is kept in the archive.
        frame().m_pSearchWorker->words().ArchiveLimitMB = 0;
        // The program's own handler fills and shows the results window.
        frame().m_onSearchResult = [this, load = frame().m_onSearchResult](int wParam) {
            const bool loaded = load && load(wParam);
            ++results;
            return loaded;
        };
    }
    ~Bench() {
        if (program) {
            frame().close();
            program->End();
        }
        program.reset();
        if (ownFolder) std::filesystem::remove_all(folder);
    }
    CMainFrame& frame() { return *program->frame(); }

    // Until the result reached the results window and it painted.
    void waitForResult(int before) {
        while (results == before) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (CSrchWin* w = frame().m_pSrchWin; w && w->isVisible()) w->repaint();
    }

    // Seconds from the command to the result posted.
    double command() {
        const int before = results;
        QTimer::singleShot(0, [this] {
            CSearch* d = frame().g_pSearchDlg;
            d->OnClearList();
            for (const auto& s : statements) d->AddStatement(s, 1);
            d->OnSearch();
        });
        const auto start = std::chrono::steady_clock::now();
        frame().OnCommand(20201);
        waitForResult(before);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The statement list the dialog wrote, as the engine and the worker get it.
    std::string preparedList() {
        return vlm::readWholeFile(program->app().FilePath(vlm::entry::kStatementList)).value_or(std::string());
    }
};

Bench* g_bench = nullptr;

double g_commandMs = -1, g_engineMs = -1;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void BM_SearchCommandToResult(benchmark::State& state) {
    std::uint32_t hits = 0;
    static std::vector<double> runs;  // over every turn
    for (auto _ : state) {
        runs.push_back(g_bench->command());
        state.SetIterationTime(runs.back());
        hits = vlm::search::parseStatementList(g_bench->preparedList())->records[0].hits;
    }
    state.counters["hits_first"] = hits;
    g_commandMs = median(runs) * 1e3;
}

void workerToResult(benchmark::State& state, bool safeWrites) {
    Bench& b = *g_bench;
    const std::string list = b.preparedList();
    for (auto _ : state) {
        std::ofstream(b.program->app().FilePath(vlm::entry::kStatementList) + ".tmp", std::ios::binary | std::ios::trunc) << list;
        const int before = b.results;
        const auto start = std::chrono::steady_clock::now();
        SearchWorkerSetup setup = b.frame().m_searchRunSetup();
        if (!safeWrites) setup.setWriteStates = {}, setup.backupResult = {};
        b.frame().m_pSearchWorker->Start(std::move(setup));
        b.waitForResult(before);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// The same run without the dialog: the prepared list, the worker thread,
// the progress window and the posted result.
void BM_WorkerToResult(benchmark::State& state) { workerToResult(state, true); }
// And without the flushed write-state bytes and the backup copies, which
// the engine alone does not make either.
void BM_WorkerWithoutSafeWrites(benchmark::State& state) { workerToResult(state, false); }

void BM_EngineAlone(benchmark::State& state) {
    // The prepared statements, the same range and options, no thread, no window.
    const std::string list = g_bench->preparedList();
    auto& e = g_bench->engine;
    vlm::search::LibrarySearchOptions options;
    options.archiveLimitMB = 0;
    e.Prepare(e.WholeLibrary(), options);
    std::uint32_t hits = 0;
    static std::vector<double> runs;  // over every turn
    for (auto _ : state) {
        std::ofstream(e.files().statements + ".tmp", std::ios::binary | std::ios::trunc) << list;
        const auto start = std::chrono::steady_clock::now();
        hits = e.Run().header.hits;
        runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(runs.back());
    }
    state.counters["hits"] = hits;
    g_engineMs = median(runs) * 1e3;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Bench bench;
    g_bench = &bench;
    benchmark::RegisterBenchmark("SearchCommandToResult", BM_SearchCommandToResult)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("WorkerToResult", BM_WorkerToResult)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("WorkerWithoutSafeWrites", BM_WorkerWithoutSafeWrites)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("EngineAlone", BM_EngineAlone)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    // One run of each a turn, the command and the engine alone alternating.
    vlm::bench::runBenchmarksInTurns({"SearchCommandToResult", "WorkerToResult", "WorkerWithoutSafeWrites", "EngineAlone"}, 10);
    benchmark::Shutdown();
    char workload[160], ratio[32];
    std::snprintf(workload, sizeof workload,
                  "Search command (3 statements, %d books) to the results window painted", bench.program->app().g_nAllBooks);
    std::snprintf(ratio, sizeof ratio, "%.1f×", g_commandMs / g_engineMs);
    vlm::bench::tableRow(workload, vlm::bench::msText(g_commandMs), "engine alone " + vlm::bench::msText(g_engineMs), ratio,
                         "-", "-");
    g_bench = nullptr;
    return 0;
}
