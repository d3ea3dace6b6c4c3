// Time from a finished search to the first rows of the results window: a
// result of 100,000 hits over a synthetic library loaded (records checked,
// book list filled, the first book's hit rows with their page labels) and the
// window painted. Spread: 500 hits in each of 200 books; one book: all
// 100,000 hits in the first book, the largest hit list the window fills.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "platform/le_bytes.h"
#include "app/core/data_file_entries.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/list_ctrl_ex.h"
#include "platform/asker.h"
#include "search/core/result_files.h"
#include "search/core/statement_list_file.h"
#include "search/ui/srch_win.h"
#include "tools/builder/library_builder.h"
#include "tests/support/hosted_app.h"
#include "tests/support/test_kit_host.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Both cases share 100,000 hits: kHits / kBooks gives 500 hits in each of the 200 books, and the
// one-book case puts all kHits in book 1.
constexpr int kBooks = 200;
constexpr std::uint32_t kHits = 100000;

struct ResultLibrary {
    std::string folder;
    std::unique_ptr<Cvlm1App> app;
    vlm::test::TestKitHost kitHost;
    QWidget parent;

    // Builds the library from scratch and loads it. Any load failure ends the process, because no
    // benchmark can run without it.
    ResultLibrary() {
        folder = (std::filesystem::temp_directory_path() / "vlm-bench-search-results").string();
        std::filesystem::remove_all(folder);
        vlm::builder::BuildOptions options;
        options.syntheticBooks = kBooks;
        options.syntheticBytesPerBook = 40000;
        vlm::builder::buildLibrary(folder, options);
        vlm::controls::registerHost(&kitHost);
        app = std::make_unique<vlm::test::HostedApp>(folder);
        app->GetAddedFilenames();
        if (app->ConstructionPending || !app->LoadFonts() ||
            !app->LoadAll(*app, false, app->UiString(vlm::ui_string::kReferenceVolume))) {
            std::fprintf(stderr, "cannot load the library in %s\n", folder.c_str());
            std::exit(1);
        }
    }
    // Fonts are unloaded while the app still exists; the app is destroyed before its folder is
    // deleted.
    ~ResultLibrary() {
        app->UnloadFonts();
        app.reset();
        std::filesystem::remove_all(folder);
    }

    // hitsPerBook hits in each of the first kHits / hitsPerBook books.
    void WriteResult(std::uint32_t hitsPerBook) {
        std::vector<vlm::search::SearchHitRec> records;
        std::string positions;
        for (std::uint32_t book = 1; records.size() * hitsPerBook < kHits; ++book) {
            // The part length is widened to 64 bits, and is at least 1.
            const auto length = static_cast<std::uint32_t>(std::max<std::uint64_t>(app->PartLength(static_cast<int>(book), 0), 1));
            // The last field is the byte offset in positions where this book's hit positions
            // begin.
            records.push_back({book, hitsPerBook, 0, 1, static_cast<std::uint32_t>(positions.size())});
            // Spreads the hits evenly over part 0: hit h sits at h × length / hitsPerBook, so the
            // middle hit falls at length / 2. The product is taken in 64 bits because h × length
            // can pass 2^32 when one book holds all 100,000 hits.
            for (std::uint32_t h = 0; h < hitsPerBook; ++h) vlm::appendU32(positions, static_cast<std::uint32_t>(std::uint64_t(h) * length / hitsPerBook));
        }
        vlm::search::SearchResultHeader header;
        header.hits = kHits;
        header.books = static_cast<std::uint32_t>(records.size());
        const auto write = [](const std::string& path, const std::string& bytes) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        };
        // The three files are written in full each time, replacing the previous case's result.
        write(app->FilePath(vlm::entry::kResults), vlm::search::resultHeaderBytes(header) + vlm::search::hitRecordBytes(records));
        write(app->FilePath(vlm::entry::kHitPositions), positions);
        write(app->FilePath(vlm::entry::kStatementList), vlm::search::statementListBytes({"word"}));
    }
};

ResultLibrary* g_library = nullptr;

void loadToFirstRows(benchmark::State& state, std::uint32_t hitsPerBook) {
    g_library->WriteResult(hitsPerBook);
    Cvlm1App& app = *g_library->app;
    // The window is shown and its pending events are handled before timing starts, so the first
    // show and layout stay out of the measured time.
    CSrchWin window({app, app, app, app.FileServices(), app, app, app, app}, nullptr, &g_library->parent);
    // Setting Qt::Window makes the window top-level even though it has a parent widget.
    window.setWindowFlag(Qt::Window);
    window.show();
    QApplication::processEvents();
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // FillResults(0) reloads the same files in every iteration, so each timed run repeats the
        // whole load.
        if (!window.FillResults(0)) {
            state.SkipWithError("no result loaded");
            return;
        }
        // Both the window and the hit list's viewport are repainted synchronously, so painting the
        // first rows falls inside the measured span.
        window.repaint();
        window.HitList()->viewport()->repaint();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        rows = window.HitList()->GetItemCount();
    }
    // VLM_BENCH_SHOT=PREFIX keeps the painted window as PREFIX-<hits per book>.png, to look at.
    if (const char* shot = std::getenv("VLM_BENCH_SHOT"))
        window.grab().save(QString::fromStdString(std::string(shot) + "-" + std::to_string(hitsPerBook) + ".png"));
    state.counters["books_with_hits"] = window.BookList()->GetItemCount();
    state.counters["first_book_rows"] = rows;
}

void BM_ResultSpreadOver200Books(benchmark::State& state) { loadToFirstRows(state, kHits / kBooks); }
void BM_ResultInOneBook(benchmark::State& state) { loadToFirstRows(state, kHits); }

// With manual time, only the spans passed to SetIterationTime count. The fixed iteration counts
// keep the large one-book case short.
BENCHMARK(BM_ResultSpreadOver200Books)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ResultInOneBook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // An explicitly set platform is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scoped(asker);
    benchmark::Initialize(&argc, argv);
    {
        // The library is built once for both benchmarks. It is destroyed while the QApplication
        // still exists.
        ResultLibrary library;
        g_library = &library;
        benchmark::RunSpecifiedBenchmarks();
        g_library = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
