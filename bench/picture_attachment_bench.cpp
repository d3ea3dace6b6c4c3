// Time from the main text reaching a position to the 4000 x 3000 JPEG
// attached there being painted in the picture view: the caret's move, the
// attachments pane's refill, reading the bytes, decoding and the first paint.
// Beside it, the picture view alone (bytes to painted) and its peer, Qt
// decoding the same bytes at the size the view shows and at full size.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "app/core/ui_string_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/ui/vlm1_app.h"
#include "bench/bench_library.h"
#include "frame/ui/main_frame.h"
#include "navigation/core/appendix_lists.h"
#include "platform/asker.h"
#include "platform/image/cx_image.h"
#include "platform/image/picture_types.h"
#include "reader/core/demo_doc.h"
#include "reader/ui/book_window_panes.h"
#include "reader/ui/demo_view.h"
#include "reader/ui/fehrest_molhaq.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/frame/bare_frame_parts.h"
#include "tests/support/hosted_app.h"
#include "tests/support/test_kit_host.h"
#include "tools/builder/appendix_writer.h"
#include "tools/builder/library_builder.h"
#include "program/frame_services_wiring.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Draws 30 horizontal bands, each 100 px high, with hues stepping by 12 (0 to 348), and 40 dark
// gray stripes 10 px wide every 100 px, then encodes the image as JPEG at quality 85 through
// CxImage. If encoding fails, the result is an empty string.
std::string largeJpeg() {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter p(&image);
    for (int i = 0; i < 30; ++i) p.fillRect(0, i * 100, 4000, 100, QColor::fromHsv(i * 12, 120, 220));
    for (int i = 0; i < 40; ++i) p.fillRect(i * 100, 0, 10, 3000, Qt::darkGray);
    p.end();
    vlm::image::CxImage picture;
    picture.CreateFromImage(image);
    picture.SetJpegQualityF(85.0f);
    return picture.Encode(vlm::image::kTypeJpg).value_or(std::string());
}

// Truncates or creates the file and writes the bytes in binary mode; a failed open or write is not
// reported.
void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The construction order matters: build a library, load it to find a book with attachments, write
// new appendix files, load again so the new files are read, then build the lists and the main
// frame on the reloaded app.
struct Library {
    std::string folder = (std::filesystem::temp_directory_path() / "vlm-bench-picture").string();
    std::unique_ptr<Cvlm1App> app;
    vlm::test::TestKitHost kitHost;
    vlm::test::BareFrameParts parts;
    std::unique_ptr<vlm::nav::AppendixLists> lists;
    std::unique_ptr<CMainFrame> frame;
    int book = 0, position = 0;
    // Default member initializers run in declaration order before the constructor body, so the
    // folder and the JPEG bytes are ready when the body starts.
    std::string jpeg = largeJpeg();

    Library() {
        std::filesystem::remove_all(folder);
        vlm::builder::buildLibrary(folder, {});
        vlm::controls::registerHost(&kitHost);
        Load();
        // Takes the first book whose info has attachments; the loop stops as soon as book becomes
        // nonzero.
        for (int b = 1; b <= app->g_nLibraryBooks && !book; ++b)
            if (app->g_aBooksInf[static_cast<std::size_t>(b) - 1].hasAttachments) book = b;
        // Part 0's length sets the picture's place at its middle, e.g. a length of 10,000 gives
        // position 5,000, with the JPEG entry running from 5,000 to 10,000.
        const int length = static_cast<int>(app->PartLength(book, 0));
        position = length / 2;
        // The marked book's attachments become one large JPEG over the second half of its text.
        vlm::builder::AppendixCollection c;
        c.sectionNames = {"Pictures", "Documents"};
        // The second entry puts a small text file in the "Documents" section, so both section
        // names have an entry.
        c.entries = {{0, book - 1, position, length, 0, "large.jpg", jpeg},
                     {1, book - 1, 1, 2, 0, "note.txt", "a note\n"}};
        // Produces one index and one data file per section; the two data files go to consecutive
        // entries starting at kFirstAppendixData.
        const auto files = vlm::builder::appendixFileBytes(c, 32);
        write(app->FilePath(vlm::entry::kAppendices), files.index);
        write(app->FilePath(vlm::entry::kFirstAppendixData), files.dataFiles[0]);
        write(app->FilePath(vlm::entry::kFirstAppendixData + 1), files.dataFiles[1]);
        std::fprintf(stderr, "book %d, a JPEG of %zu bytes at %d\n", book, c.entries[0].bytes.size(), position);
        // The app that was just used read the library before the appendix files were replaced, so
        // it is dropped and a fresh one loads them.
        app.reset();
        Load();
        // The section names match those given to the appendix collection.
        lists = std::make_unique<vlm::nav::AppendixLists>(*app, app.get(), vlm::nav::PlaceWords{"Page", "C", "F", "V"},
                                                          std::vector<std::string>{"Pictures", "Documents"});
        lists->Load();
        // The attachment source is set before OnCreate, and g_pMainFrame points at the frame so
        // that app code can reach it. The fixed 1280 x 900 size sets the picture view's viewport
        // and therefore the size it shows.
        frame = std::make_unique<CMainFrame>(vlm::program::frameServicesOf(*app), parts);
        frame->SetAttachmentSource(lists.get());
        frame->OnCreate();
        app->g_pMainFrame = frame.get();
        frame->resize(1280, 900);
        frame->show();
    }
    // Ends the whole process with status 1 when the library cannot load, because no benchmark can
    // run without it.
    void Load() {
        app = std::make_unique<vlm::test::HostedApp>(folder);
        app->GetAddedFilenames();
        if (app->ConstructionPending || !app->LoadFonts() ||
            !app->LoadAll(*app, false, app->UiString(vlm::ui_string::kReferenceVolume))) {
            std::fprintf(stderr, "cannot load the library in %s\n", folder.c_str());
            std::exit(1);
        }
    }
    // Clears the app's frame pointer before the frame goes, and removes the frame before the app
    // whose services it was built from.
    ~Library() {
        app->g_pMainFrame = nullptr;
        frame.reset();
        app->UnloadFonts();
        app.reset();
        std::filesystem::remove_all(folder);
    }
};

// Set only while main runs the benchmarks. The times are medians in milliseconds and stay -1 until
// a benchmark stores them.
Library* g_library = nullptr;
QSize g_shownSize;
double g_caretMs = -1, g_viewMs = -1, g_qtShownMs = -1, g_qtFullMs = -1;

// Takes a copy so sorting leaves the caller's data alone. With an even count it picks the upper
// middle, e.g. 4 values give index 2; with none it returns -1.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// Times each turn from the caret's move to the picture's place until the picture is painted.
// Before that, the caret goes to position 0 and the pane is refilled there so the view starts
// empty. The book window this opens stays open for the next benchmark.
void BM_ShowLargeJpegAttachment(benchmark::State& state) {
    Library& l = *g_library;
    CStudy* view = l.frame->OpenBookWindowView(l.app->RequestAtStart(l.book));
    CSplitfrm* window = l.frame->ActiveBookFrame();
    auto* picture = window ? qobject_cast<CDemoView*>(window->Picture()) : nullptr;
    if (!view || !picture) {
        state.SkipWithError("the book window did not open");
        return;
    }
    // The caret's picture sync belongs to the focused main text.
    QApplication::setActiveWindow(l.frame.get());
    view->setFocus();
    // Lets the activation and focus change take effect before the first move.
    QApplication::processEvents();
    std::vector<double> caretRuns;
    for (auto _ : state) {
        // Away from the picture's place: the pane empties the view.
        view->GoTo(0, 0, 1);
        const auto away = std::chrono::steady_clock::now();
        int rangeFirst = 0, rangeEnd = 0;
        // Refills the pane for position 0 at once instead of waiting on the caret; the range
        // outputs are not used.
        vlm::reader::FillAttachments(window->Attachments(), 0, rangeFirst, rangeEnd);
        QApplication::processEvents();
        // A picture still shown here would make the timed wait below end at once and measure
        // nothing.
        if (picture->Document().HasPicture()) {
            auto* pane = qobject_cast<CFehrestMolhaq*>(window->Attachments());
            std::fprintf(stderr, "%zu entries at 0, busy %d\n", pane ? pane->Entries().size() : 99, picture->Document().Busy());
            state.SkipWithError("the picture stayed at a place without attachments");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        view->GoTo(l.position, l.position, 1);
        // The picture arrives only as queued events run, so the loop keeps processing them, giving
        // up after 30 seconds.
        while (!picture->Document().HasPicture() && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
            QApplication::processEvents();
        // A synchronous repaint keeps the first paint inside the timed span.
        picture->viewport()->repaint();
        const auto end = std::chrono::steady_clock::now();
        if (!picture->Document().HasPicture()) {
            auto* pane = qobject_cast<CFehrestMolhaq*>(window->Attachments());
            std::fprintf(stderr, "caret %d, %zu entries, notice: %s\n", view->m_nCaretPos, pane ? pane->Entries().size() : 0,
                         pane ? pane->Notice().toStdString().c_str() : "");
            state.SkipWithError("the picture was not shown");
            return;
        }
        // Manual time is in seconds, while caretRuns keeps milliseconds for the summary row; the
        // time from leaving the place to the start is only printed.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        caretRuns.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        std::fprintf(stderr, "shown after %.1f ms (left the picture's place in %.1f ms)\n",
                     std::chrono::duration<double, std::milli>(end - start).count(),
                     std::chrono::duration<double, std::milli>(start - away).count());
    }
    g_caretMs = median(caretRuns);
    state.counters["width"] = picture->Document().Shown().width();
    state.counters["height"] = picture->Document().Shown().height();
}

// With UseManualTime, only the spans passed to SetIterationTime count, not the setup and the
// emptying at position 0.
BENCHMARK(BM_ShowLargeJpegAttachment)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);


// fromRawData does not copy, so the bytes must outlive the reader. An invalid (default) size skips
// scaling and decodes at full size.
QImage qtDecode(const std::string& bytes, QSize size) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "jpeg");
    if (size.isValid()) reader.setScaledSize(size);
    return reader.read();
}

// The peer: Qt's decoder at the size the view shows the picture.
double timedQtDecode(QSize size) {
    // Returns seconds; DoNotOptimize keeps the decoded image from being discarded.
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(qtDecode(g_library->jpeg, size));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The picture view alone: the bytes in hand to the picture painted.
void BM_PictureViewBytesToPainted(benchmark::State& state) {
    // Reuses the book window that the previous benchmark left open, and skips when none is active.
    Library& l = *g_library;
    CSplitfrm* window = l.frame->ActiveBookFrame();
    auto* picture = window ? qobject_cast<CDemoView*>(window->Picture()) : nullptr;
    if (!picture) {
        state.SkipWithError("no picture view");
        return;
    }
    std::vector<double> runs, qtShown, qtFull;
    for (auto _ : state) {
        // Empty bytes clear the view, and the events are processed so the next show starts from an
        // empty view.
        picture->ShowAttachmentImage({}, {});
        QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        picture->ShowAttachmentImage(l.jpeg, "large.jpg");
        picture->viewport()->repaint();
        runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(runs.back());
        // The peers in the same turn: Qt's decoder at the size shown and at full size.
        g_shownSize = picture->Document().Shown().size();
        qtShown.push_back(timedQtDecode(g_shownSize));
        // Full-size decodes run only every other turn: after turns 1, 3, 5, 7 and 9, i.e. 5 of the
        // 10.
        if (qtFull.size() * 2 < runs.size()) qtFull.push_back(timedQtDecode({}));
    }
    // The medians are in seconds, multiplied by 1e3 to get milliseconds.
    g_viewMs = median(runs) * 1e3;
    g_qtShownMs = median(qtShown) * 1e3;
    g_qtFullMs = median(qtFull) * 1e3;
    state.counters["shown_width"] = g_shownSize.width();
    state.counters["shown_height"] = g_shownSize.height();
    state.counters["viewport_width"] = picture->viewport()->width();
}
BENCHMARK(BM_PictureViewBytesToPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);


}  // namespace

int main(int argc, char** argv) {
    // Defaults to the offscreen platform. QApplication must exist before any widget or image work.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // The scripted asker stays installed for the whole run, so prompts raised during it do not
    // need a person.
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scoped(asker);
    benchmark::Initialize(&argc, argv);
    {
        // The library lives inside this block, so it is torn down before benchmark::Shutdown and
        // while the QApplication still exists.
        Library library;
        g_library = &library;
        benchmark::RunSpecifiedBenchmarks();
        g_library = nullptr;
        using vlm::bench::msText;
        char workload[160], ratio[32], peer[96];
        std::snprintf(workload, sizeof workload, "4000 × 3000 JPEG attachment, bytes to painted in the picture view (%d × %d shown)",
                      g_shownSize.width(), g_shownSize.height());
        std::snprintf(peer, sizeof peer, "Qt decode at shown size %s", msText(g_qtShownMs).c_str());
        // The ratio of the view's median to Qt's shown-size median; e.g. 30 ms against 20 ms gives
        // "1.50×" and meets the 2× goal.
        std::snprintf(ratio, sizeof ratio, "%.2f×", g_viewMs / g_qtShownMs);
        vlm::bench::tableRow(workload, msText(g_viewMs), peer, ratio, "≤ 2× Qt at shown size",
                             g_viewMs <= 2 * g_qtShownMs ? "yes" : "no");
        std::snprintf(peer, sizeof peer, "Qt decode at full size %s", msText(g_qtFullMs).c_str());
        // This row divides the caret median by the shown-size decode, while its peer text names
        // the full-size time.
        std::snprintf(ratio, sizeof ratio, "%.2f×", g_caretMs / g_qtShownMs);
        vlm::bench::tableRow("Same attachment, caret reaching its place to painted (with the 50 ms caret settle)",
                             msText(g_caretMs), peer, ratio, "-", "-");
    }
    benchmark::Shutdown();
    return 0;
}
