// Time from opening a book window to its first page painted, for the largest
// book of the sample library and for synthetic books whose main texts are of
// about 5 and 22 MB. The first page must not wait for the whole book: the two
// synthetic times stay alike, and the share of the text decoded when it shows
// is printed beside the time.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "app/ui/vlm1_app.h"
#include "frame/ui/main_frame.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "platform/asker.h"
#include "tools/builder/library_builder.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include "tests/frame/bare_frame_parts.h"
#include "tests/support/test_kit_host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

struct OpenLibrary {
    std::string folder;
    std::unique_ptr<Cvlm1App> app;
    vlm::test::TestKitHost kitHost;
    vlm::test::BareFrameParts parts;
    std::unique_ptr<CMainFrame> frame;
    int book = 0;

    OpenLibrary(const std::string& name, const vlm::builder::BuildOptions& options, bool personal) {
        folder = (std::filesystem::temp_directory_path() / name).string();
        std::filesystem::remove_all(folder);
        vlm::builder::buildLibrary(folder, options);
        vlm::kit::registerHost(&kitHost);
        app = std::make_unique<Cvlm1App>(folder);
        app->GetAddedFilenames();
        if (app->ConstructionPending || !app->LoadFonts() || !app->LoadAll(*app, personal, app->UiString(410))) {
            std::fprintf(stderr, "cannot load the library in %s\n", folder.c_str());
            std::exit(1);
        }
        frame = std::make_unique<CMainFrame>(*app, parts);
        frame->OnCreate();
        app->g_pMainFrame = frame.get();
        frame->resize(1280, 900);
        frame->show();
        std::uint64_t largest = 0;
        for (int b = 1; b <= app->g_nAllBooks; ++b)
            if (app->PartLength(b, 0) > largest) {
                largest = app->PartLength(b, 0);
                book = b;
            }
        std::fprintf(stderr, "%s: book %d, main text of %.1f MB\n", name.c_str(), book, largest / 1e6);
    }
    ~OpenLibrary() {
        app->g_pMainFrame = nullptr;
        frame.reset();
        app->UnloadFonts();
        app.reset();
        std::filesystem::remove_all(folder);
    }
};

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void openToFirstPage(benchmark::State& state, OpenLibrary& l) {
    double decodedShare = 0, firstOpen = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        l.app->g_nOpenBook = l.book;
        l.app->g_nOpenTopPos = l.app->g_nOpenCaretPos = 0;
        CStudy* view = l.frame->OpenBookWindowView();
        if (!view) {
            state.SkipWithError("the book window did not open");
            return;
        }
        view->GoTo(0, 0, 1);  // paints at once, as the openers do
        while (view->m_nLastShown < view->m_nFirstShown) QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        // The first opening also meets cold files and fonts.
        if (firstOpen < 0) firstOpen = seconds * 1e3;
        int decoded = 0;
        for (int u = 0; u < view->PartText().UnitCount(); ++u) decoded += view->PartText().IsUnitDecoded(u);
        decodedShare = view->PartText().UnitCount() ? double(decoded) / view->PartText().UnitCount() : 1.0;
        l.frame->OnCloseAllWindows();
        settle();
    }
    state.counters["decoded_units_at_first_paint_%"] = decodedShare * 100;
    state.counters["first_open_ms"] = firstOpen;
    state.counters["book_MB"] = double(l.app->PartLength(l.book, 0)) / 1e6;
}

OpenLibrary* g_sample = nullptr;
OpenLibrary* g_small = nullptr;
OpenLibrary* g_synthetic = nullptr;

void BM_OpenLargestSampleBook(benchmark::State& state) { openToFirstPage(state, *g_sample); }
void BM_OpenSynthetic5MBBook(benchmark::State& state) { openToFirstPage(state, *g_small); }
void BM_OpenSynthetic20MBBook(benchmark::State& state) { openToFirstPage(state, *g_synthetic); }

BENCHMARK(BM_OpenLargestSampleBook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenSynthetic5MBBook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenSynthetic20MBBook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scoped(asker);
    benchmark::Initialize(&argc, argv);
    {
        OpenLibrary sample("vlm-bench-book-open-sample", {}, true);
        vlm::builder::BuildOptions small;
        small.syntheticBooks = 1;
        // The main text gets about 70% of the bytes.
        small.syntheticBytesPerBook = 7u << 20;
        OpenLibrary smaller("vlm-bench-book-open-synthetic-small", small, false);
        vlm::builder::BuildOptions big = small;
        big.syntheticBytesPerBook = 30u << 20;
        OpenLibrary synthetic("vlm-bench-book-open-synthetic", big, false);
        g_sample = &sample;
        g_small = &smaller;
        g_synthetic = &synthetic;
        benchmark::RunSpecifiedBenchmarks();
        g_sample = g_small = g_synthetic = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
