// Time from process start to the main window shown, on the sample library
// and on a synthetic library of 2,000 books.
// The program answers "ready" on its single-instance channel once the main
// window is visible; the benchmark polls for it, then closes the program.
#include "platform/single_instance.h"
#include "tools/builder/library_builder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string writeLibrary(int syntheticBooks) {
    std::string pattern = (fs::temp_directory_path() / "vlm-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    vlm::builder::BuildOptions options;
    options.syntheticBooks = syntheticBooks;
    options.syntheticBytesPerBook = 20000;
    vlm::builder::buildLibrary(pattern, options);
    return fs::canonical(pattern).string();
}

std::string sampleLibrary() {
    static const std::string folder = writeLibrary(0);
    return folder;
}

std::string syntheticLibrary() {
    static const std::string folder = writeLibrary(2000);
    return folder;
}

void StartToMainWindow(benchmark::State& state, const std::string& folder) {
    const std::string key = folder + "/";
    for (auto _ : state) {
        QProcess program;
        auto env = QProcessEnvironment::systemEnvironment();
        if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VLM_ANSWERS", "");
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QString::fromStdString(folder));
        const auto start = std::chrono::steady_clock::now();
        program.start(VLM_PROGRAM, {});
        bool ready = false;
        while (!ready && program.state() != QProcess::NotRunning) {
            ready = vlm::SingleInstance::send(key, "state", 200) == "ready";
            if (!ready) QThread::usleep(500);
        }
        const auto shown = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        if (!ready) {
            state.SkipWithError("the program ended before its main window was shown");
            break;
        }
        vlm::SingleInstance::send(key, "close");
        program.waitForFinished(30000);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("StartToMainWindow/sample", [](benchmark::State& s) { StartToMainWindow(s, sampleLibrary()); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("StartToMainWindow/synthetic2000",
                                 [](benchmark::State& s) { StartToMainWindow(s, syntheticLibrary()); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
