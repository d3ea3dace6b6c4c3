// A search through the running program, from the Search command to the
// results window painted with the result (the dialog's
// preparation, the worker thread, the progress window, the queued calls and
// the results window's fill and paint), beside the
// worker alone and the engine alone on the same statements (the whole
// statement run, its result files written and synced, not the word engine's
// search by itself): the thread and window overhead is the difference. Two searches: three statements of the
// first book (a word, a phrase, a word), and the library's commonest word,
// whose tens of thousands of hits fill the results window's lists. Beside
// them the word engine alone: the word files opened and every word of the
// statements looked up once, as `word_search_bench` does, so the time the
// user waits for the window is also given against the word engine's search.
// The sides run in turns (command, engine, worker, word engine, command,
// ...); each row gives processor time beside wall time and the load average.
//
// VLM_BENCH_LIBRARY names a library folder written by
// `vlm2-build-library DIR --synthetic N`; without it a synthetic library of
// VLM_BENCH_BOOKS books (300 when unset) is written into a temporary folder.
#include "app/core/command_numbers.h"
#include "app/core/unit_ends.h"
#include "app/ui/vlm1_app.h"
#include "app/core/data_file_entries.h"
#include "bench/alternating_turns.h"
#include "bench/bench_library.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "platform/bounded_read.h"
#include "program/program.h"
#include "search/core/library_header_values.h"
#include "search/core/library_search.h"
#include "search/core/main_frame_words.h"
#include "search/core/search_range.h"
#include "search/core/statement_list_file.h"
#include "search/ui/search_dialog.h"
#include "search/ui/search_worker.h"
#include "search/ui/srch_win.h"
#include "tools/builder/library_builder.h"
#include "search/ui/search_session.h"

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

#include <sys/resource.h>

namespace {

struct Bench {
    std::string folder;
    bool ownFolder = false;
    vlm::ScriptedAsker asker;
    std::unique_ptr<vlm::program::Program> program;
    vlm::search::LibrarySearch engine;
    // The searches, each its statements as typed.
    struct Case {
        std::string name;
        std::vector<std::string> statements;
    };
    std::vector<Case> cases;
    const std::vector<std::string>* statements = nullptr;  // of the case running
    int results = 0;
    // Of the last result: the results window's fill (the program's handler)
    // and its paint, in milliseconds.
    double fillMs = 0, paintMs = 0;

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
        cases.push_back({"3 statements", {words[0], words[1] + " " + words[2], words[3]}});
        cases.push_back({"the commonest word", {commonestWord()}});

        vlm::program::ProgramOptions options;
        options.folder = folder;
        options.asker = &asker;
        program = vlm::program::BuildProgram(options);
        if (!program || !program->Start() || !program->frame() || !frame().search()->Dialog()) {
            std::fprintf(stderr, "the program did not start on %s\n", folder.c_str());
            std::exit(1);
        }
        frame().show();
        const std::vector<std::uint64_t> ends = vlm::unitEnds(program->app());
        auto range = frame().m_searchRange;
        range.m_aSearchRange.clear();
        for (std::uint32_t u = 1; u <= ends.size(); ++u) {
            const auto t = vlm::search::wholeUnit(u, ends);
            range.m_aSearchRange.push_back({t.unit, t.first, t.last});
        }
        frame().SetSearchRangeState(range);
        // Every run searches every word: nothing is kept in the archive.
        frame().search()->Worker()->words().ArchiveLimitMB = 0;
        // The program's own handler fills and shows the results window.
        frame().m_onSearchResult = [this](int rebuild) {
            const auto start = std::chrono::steady_clock::now();
            const bool loaded = frame().LoadSearchResult(rebuild);
            fillMs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e3;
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

    // The key with the most postings, as typed (without its blank).
    std::string commonestWord() {
        const vlm::search::WordSearchSetup setup =
            vlm::search::wordSearchSetup(engine.tables, vlm::search::libraryHeaderValues(engine.data), nullptr);
        vlm::search::CollectionWordFiles files;
        if (!files.open(setup.library, setup.libraryHeader)) std::exit(1);
        std::uint64_t most = 0;
        std::uint32_t key = 0;
        for (std::uint32_t r = 0; r < files.wordIndex.keyCount(); ++r) {
            std::uint64_t n = 0;
            for (const auto& span : files.postingsCounts.spans(r)) n += span.byteLength;
            if (n > most) most = n, key = r;
        }
        std::string word = files.wordIndex.key(key);
        while (!word.empty() && (word.back() == ' ' || word.back() == '\0')) word.pop_back();
        return word;
    }

    // Until the result reached the results window and it painted.
    void waitForResult(int before) {
        // Asleep between events, as the program's own loop is: a spinning wait
        // would take the processor the worker and the window need.
        while (results == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const auto start = std::chrono::steady_clock::now();
        if (CSrchWin* w = frame().search()->Results(); w && w->isVisible()) w->repaint();
        paintMs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e3;
    }

    // Seconds from the command to the result posted.
    double command() {
        const int before = results;
        QTimer::singleShot(0, [this] {
            CSearch* d = frame().search()->Dialog();
            d->OnClearList();
            for (const auto& s : *statements) d->AddStatement(s, 1);
            d->OnSearch();
        });
        const auto start = std::chrono::steady_clock::now();
        frame().OnCommand(vlm::command::kSearch);
        waitForResult(before);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The statement list the dialog wrote, as the engine and the worker get it.
    std::string preparedList() {
        return vlm::readWholeFile(program->app().FilePath(vlm::entry::kStatementList)).value_or(std::string());
    }
};

Bench* g_bench = nullptr;

using vlm::bench::childrenCpuSeconds;
using vlm::bench::processCpuSeconds;

std::string loadAverage() { return vlm::bench::oneMinuteLoad(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// Wall and processor time of one turn, in milliseconds.
struct Turn {
    double wall = 0, cpu = 0;
};
template <typename F>
Turn timed(F&& f) {
    const double cpu0 = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    f();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e3,
            (processCpuSeconds() - cpu0) * 1e3};
}

struct Figures {
    std::vector<double> wall, cpu;
    void add(const Turn& t) { wall.push_back(t.wall), cpu.push_back(t.cpu); }
    std::string text() const {
        char out[96];
        std::snprintf(out, sizeof out, "%s (CPU %s)", vlm::bench::msText(median(wall)).c_str(),
                      vlm::bench::msText(median(cpu)).c_str());
        return out;
    }
};

// The engine alone on the statements the dialog prepared: no thread, no window.
Turn engineTurn(Bench& b, const std::string& list, std::uint32_t& hits) {
    auto& e = b.engine;
    std::ofstream(e.files().statements + ".tmp", std::ios::binary | std::ios::trunc) << list;
    return timed([&] { hits = e.Run().header.hits; });
}

// The word engine alone on the statements' words: its word files opened and
// each word looked up once (a phrase's words too, without their combining),
// no statement run, no result file but the word results.
Turn wordEngineTurn(Bench& b, const std::vector<std::string>& statements, std::uint64_t& wordHits) {
    const vlm::search::WordSearchSetup setup =
        vlm::search::wordSearchSetup(b.engine.tables, vlm::search::libraryHeaderValues(b.engine.data), nullptr);
    const std::string out = (std::filesystem::temp_directory_path() / "vlm-bench-word-engine").string();
    wordHits = 0;
    const Turn t = timed([&] {
        vlm::search::CollectionWordFiles files;
        vlm::search::SubstitutionTable substitutes;
        if (!files.open(setup.library, setup.libraryHeader) ||
            !substitutes.open(setup.substitutes, setup.libraryHeader.wordWidth))
            std::exit(1);
        vlm::search::CombinedLayout layout;
        layout.library = setup.libraryHeader.blockEnds;
        vlm::search::SearchStateFlag state{vlm::search::kSearchRunning};
        vlm::search::WordSearch search(files, nullptr, substitutes, layout, state);
        for (const std::string& statement : statements) {
            std::istringstream words(statement);
            for (std::string word; words >> word;) {
                vlm::search::SearchRes res{out, word + " ", 0};
                search.SearchWord(word, {false, false}, res);
                wordHits += res.records;
            }
        }
    });
    std::filesystem::remove(out);
    return t;
}

// The worker alone, without the dialog: the prepared list, the worker
// thread, the progress window and the posted result.
Turn workerTurn(Bench& b, const std::string& list, bool safeWrites) {
    std::ofstream(b.program->app().FilePath(vlm::entry::kStatementList) + ".tmp", std::ios::binary | std::ios::trunc) << list;
    const int before = b.results;
    return timed([&] {
        vlm::search::SearchWorkerSetup setup = b.frame().search()->RunSetup();
        if (!safeWrites) setup.setWriteStates = {}, setup.backupResult = {};
        b.frame().search()->Worker()->Start(std::move(setup));
        b.waitForResult(before);
    });
}

void runCase(Bench& b, const Bench::Case& c, int turns) {
    b.statements = &c.statements;
    // The first run writes the dialog's statement list and loads what every
    // later one reuses (the first run of the program also shows the results
    // window for the first time).
    const Turn first = timed([&] { b.command(); });
    std::printf("%s, first run: %s (CPU %s), the results window's fill %s and paint %s\n", c.name.c_str(),
                vlm::bench::msText(first.wall).c_str(), vlm::bench::msText(first.cpu).c_str(),
                vlm::bench::msText(b.fillMs).c_str(), vlm::bench::msText(b.paintMs).c_str());
    const std::string list = b.preparedList();
    vlm::search::LibrarySearchOptions options;
    options.archiveLimitMB = 0;
    b.engine.Prepare(b.engine.WholeLibrary(), options);
    Figures command, engine, worker, workerPlain, wordEngine;
    std::uint64_t wordHits = 0;
    std::vector<double> fill, paint;
    std::uint32_t hits = 0;
    std::vector<std::string> loads;
    for (int i = 0; i < turns; ++i) {
        loads.push_back(loadAverage());
        command.add(timed([&] { b.command(); }));
        fill.push_back(b.fillMs);
        paint.push_back(b.paintMs);
        engine.add(engineTurn(b, list, hits));
        worker.add(workerTurn(b, list, true));
        workerPlain.add(workerTurn(b, list, false));
        wordEngine.add(wordEngineTurn(b, c.statements, wordHits));
    }
    std::sort(loads.begin(), loads.end());
    const double ratio = median(command.wall) / median(engine.wall);
    const double cpuRatio = median(command.cpu) / std::max(median(engine.cpu), 1e-3);
    std::printf("%s, %u hits, %d turns, load %s-%s\n", c.name.c_str(), hits, turns, loads.front().c_str(),
                loads.back().c_str());
    std::printf("  command to the results window painted %s\n", command.text().c_str());
    std::printf("    of it the results window's fill %s and paint %s\n", vlm::bench::msText(median(fill)).c_str(),
                vlm::bench::msText(median(paint)).c_str());
    std::printf("  worker to the results window painted  %s\n", worker.text().c_str());
    std::printf("  the same without the safe writes      %s\n", workerPlain.text().c_str());
    std::printf("  engine alone                          %s\n", engine.text().c_str());
    std::printf("  word engine alone (%llu word hits)     %s\n", static_cast<unsigned long long>(wordHits),
                wordEngine.text().c_str());
    char workload[200], ratioText[64];
    std::snprintf(workload, sizeof workload,
                  "Search command (%s, %u hits, %d books) to the results window painted (median of %d, load %s)",
                  c.name.c_str(), hits, b.program->app().g_nAllBooks, turns, loads[loads.size() / 2].c_str());
    const vlm::bench::TurnRatioRange spread = vlm::bench::turnRatioRange(command.wall, engine.wall);
    std::snprintf(ratioText, sizeof ratioText, "%.1f× (CPU %.1f×), turns %.1f-%.1f×", ratio, cpuRatio, spread.low,
                  spread.high);
    const std::string engineText = "statement run alone, result files written and synced, " + engine.text();
    vlm::bench::tableRow(workload, command.text(), engineText, ratioText, "-", "-");
    // The same wait against the word engine's own search of the statements' words.
    std::size_t words = 0;
    for (const std::string& statement : c.statements) {
        std::istringstream in(statement);
        for (std::string w; in >> w;) ++words;
    }
    const vlm::bench::TurnRatioRange wordSpread = vlm::bench::turnRatioRange(command.wall, wordEngine.wall);
    std::snprintf(ratioText, sizeof ratioText, "%.0f× (CPU %.0f×), turns %.0f-%.0f×",
                  median(command.wall) / median(wordEngine.wall),
                  median(command.cpu) / std::max(median(wordEngine.cpu), 1e-3), wordSpread.low, wordSpread.high);
    char wordText[160];
    std::snprintf(wordText, sizeof wordText, "word engine alone, word files opened and %zu word%s looked up (%llu hits), ",
                  words, words == 1 ? "" : "s", static_cast<unsigned long long>(wordHits));
    vlm::bench::tableRow(workload, command.text(), wordText + wordEngine.text(), ratioText, "-", "-");
    // What the results window itself adds: its fill and paint beside the statement run's time.
    const double window = median(fill) + median(paint);
    std::snprintf(workload, sizeof workload,
                  "Results window's fill and paint after the search command (%s, %u hits, %d books; median of %d, load %s)",
                  c.name.c_str(), hits, b.program->app().g_nAllBooks, turns, loads[loads.size() / 2].c_str());
    std::snprintf(ratioText, sizeof ratioText, "%.2f×", window / median(engine.wall));
    vlm::bench::tableRow(workload,
                         vlm::bench::msText(window) + " (fill " + vlm::bench::msText(median(fill)) + ", paint " +
                             vlm::bench::msText(median(paint)) + ")",
                         engineText, ratioText, "≤ the statement run alone",
                         window <= median(engine.wall) ? "yes" : "no");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int turns = std::getenv("VLM_BENCH_TURNS") ? std::max(1, std::atoi(std::getenv("VLM_BENCH_TURNS"))) : 10;
    Bench bench;
    g_bench = &bench;
    for (const auto& c : bench.cases) runCase(bench, c, turns);
    g_bench = nullptr;
    return 0;
}
