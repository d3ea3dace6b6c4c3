// Time from the Book sheet's Enter to the book's first page painted, in the
// program started through the same wiring as main(): the largest book of the
// sample library and synthetic books whose main texts are of about 5 and
// 22 MB. The first opening of each book meets its files cold (dropped from
// the page cache with posix_fadvise before it); the rest are warm. After the
// first page of the largest book, the background decoding's time, processor
// time and memory growth until the whole book is decoded.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "app/ui/vlm1_app.h"
#include "bench/alternating_turns.h"
#include "bench/bench_library.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/list_ctrl_ex.h"
#include "frame/ui/main_frame.h"
#include "navigation/core/book_list_fill.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "platform/asker.h"
#include "program/program.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tools/builder/library_builder.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double cpuMs() { return vlm::bench::processCpuSeconds() * 1e3; }

double rssMb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

using vlm::bench::dropFromPageCache;

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct Case {
    const char* name;
    std::string folder;
    vlm::builder::BuildOptions options;
};

struct Figures {
    std::vector<double> warm;
    double cold = -1;
    double bookMb = 0;
    double decodedShare = 0;
    double backgroundMs = -1, backgroundCpuMs = -1, rssBefore = -1, rssAfter = -1;
};

int rowOfBook(CListCtrlEx* list, int book) {
    for (int r = 0; r < list->GetItemCount(); ++r)
        if (list->GetItemText(r, vlm::nav::kListBookColumn) == std::to_string(book)) return r;
    return -1;
}

bool runCase(const Case& c, int openings, bool background, Figures& f) {
    fs::remove_all(c.folder);
    vlm::builder::buildLibrary(c.folder, c.options);
    vlm::ScriptedAsker asker;
    vlm::program::ProgramOptions options;
    options.folder = c.folder;
    options.asker = &asker;
    auto program = vlm::program::BuildProgram(options);
    if (!program || !program->Start() || !program->frame()) {
        std::fprintf(stderr, "%s: the program did not start\n", c.name);
        return false;
    }
    CMainFrame* frame = program->frame();
    frame->show();
    QApplication::setActiveWindow(frame);
    settle();
    Cvlm1App& app = program->app();
    int book = 0;
    std::uint64_t largest = 0;
    for (int b = 1; b <= app.g_nAllBooks; ++b)
        if (app.PartLength(b, 0) > largest) {
            largest = app.PartLength(b, 0);
            book = b;
        }
    f.bookMb = static_cast<double>(largest) / 1e6;
    auto* dock = static_cast<vlm::nav::BookSheetDock*>(frame->BookDock());
    bool ok = dock != nullptr;
    for (int i = 0; ok && i < openings; ++i) {
        dock->show();
        dock->sheet()->setActivePage(0);
        settle();
        CListCtrlEx* list = dock->listPage()->list();
        const int row = rowOfBook(list, book);
        if (row < 0) {
            std::fprintf(stderr, "%s: book %d is not in the Book sheet's list\n", c.name, book);
            ok = false;
            break;
        }
        list->Rows().ClearSelection();
        list->Rows().SetSelected(row, true);
        list->Rows().SetFocus(row);
        list->setFocus();
        settle();
        if (i == 0) dropFromPageCache(c.folder);
        const double rss = rssMb();
        const double cpu = cpuMs();
        const auto start = Clock::now();
        // Enter on the list is the sheet's OK.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(list, &press);
        CSplitfrm* window = frame->ActiveBookFrame();
        CStudy* view = window ? window->MainView() : nullptr;
        if (!view || window->m_nBook != book) {
            std::fprintf(stderr, "%s: Enter did not open book %d\n", c.name, book);
            ok = false;
            break;
        }
        while (view->m_nLastShown < view->m_nFirstShown) QApplication::processEvents();
        const auto shown = Clock::now();
        if (i == 0) f.cold = ms(shown - start);
        else f.warm.push_back(ms(shown - start));
        int decoded = 0;
        for (int u = 0; u < view->PartText().UnitCount(); ++u) decoded += view->PartText().IsUnitDecoded(u);
        f.decodedShare = view->PartText().UnitCount() ? double(decoded) / view->PartText().UnitCount() : 1.0;
        if (background && i == openings - 1) {
            f.rssBefore = rss;
            while (!view->PartText().FullyDecoded() && Clock::now() - shown < std::chrono::seconds(120))
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            settle();
            f.backgroundMs = ms(Clock::now() - shown);
            f.backgroundCpuMs = cpuMs() - cpu;
            f.rssAfter = rssMb();
        }
        frame->OnCloseAllWindows();
        settle();
    }
    frame->close();
    program->End();
    program.reset();
    fs::remove_all(c.folder);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const std::string temp = fs::temp_directory_path().string();
    vlm::builder::BuildOptions small;
    small.syntheticBooks = 1;
    // The main text gets about 70% of the bytes.
    small.syntheticBytesPerBook = 7u << 20;
    vlm::builder::BuildOptions big = small;
    big.syntheticBytesPerBook = 30u << 20;
    const std::vector<Case> cases = {{"largest sample book", temp + "/vlm-bench-open-sample", {}},
                                     {"synthetic book", temp + "/vlm-bench-open-5mb", small},
                                     {"synthetic book", temp + "/vlm-bench-open-22mb", big}};
    double load[1] = {-1};
    ::getloadavg(load, 1);
    std::printf("Book sheet Enter -> first page painted (the wired program, offscreen), load %.1f\n", load[0]);
    std::printf("%-22s %8s %12s %12s %14s\n", "book", "main MB", "warm median", "cold first", "decoded at 1st");
    int failures = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Figures f;
        const bool last = i + 1 == cases.size();
        if (!runCase(cases[i], 6, last, f)) {
            ++failures;
            continue;
        }
        std::sort(f.warm.begin(), f.warm.end());
        const double warm = f.warm[f.warm.size() / 2];
        std::printf("%-22s %8.1f %9.1f ms %9.1f ms %13.1f%%\n", cases[i].name, f.bookMb, warm, f.cold,
                    f.decodedShare * 100);
        char book[96];
        std::snprintf(book, sizeof book, "%s of %.1f MB", cases[i].name, f.bookMb);
        using vlm::bench::msText;
        // The warm openings open the book again in a program that has opened
        // it before; the cold one is the program's first, offscreen. The
        // first book after a fresh start, through the X server, is
        // first_open_bench's row.
        vlm::bench::tableRow(std::string("First page from the Book sheet (Enter), ") + book +
                                 ", opened again in a running program, warm median",
                             msText(warm), "-", "-", "≤ 20 ms", warm <= 20 ? "yes" : "no");
        vlm::bench::tableRow(std::string("First page from the Book sheet (Enter), ") + book +
                                 ", the program's first opening, files cold", msText(f.cold),
                             "-", "-", "≤ 20 ms", f.cold <= 20 ? "yes" : "no");
        if (last) {
            std::printf("background decoding of the %.1f MB book: %.0f ms (%.0f ms CPU with the opening), "
                        "RSS %.0f MB before the opening, %.0f MB once decoded\n",
                        f.bookMb, f.backgroundMs, f.backgroundCpuMs, f.rssBefore, f.rssAfter);
            // Its table row, beside the bare expansion, is background_decoding_bench's.
        }
    }
    return failures ? 1 : 0;
}
