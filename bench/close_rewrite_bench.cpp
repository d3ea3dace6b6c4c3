// What the power-loss-safe protocol costs a close: the close's five
// rewrites of the user files (text and dialog styles, settings, tool-bar and
// search settings, search range) through Cvlm1App::SafeWriteFile, with every
// step flushed to the disk, beside the same bytes written without any flush.
// The figure depends on the disk under the temporary folder (TMPDIR).
#include "app/core/filea.h"
#include "bench/benchmark_turns.h"
#include "app/core/style_files.h"
#include "app/ui/vlm1_app.h"
#include "tools/builder/library_builder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

struct Library {
    std::string folder = (std::filesystem::temp_directory_path() / "vlm-bench-close").string();
    std::unique_ptr<Cvlm1App> app;
    std::vector<std::pair<int, std::string>> files;

    Library() {
        std::filesystem::remove_all(folder);
        vlm::builder::buildLibrary(folder);
        app = std::make_unique<Cvlm1App>(folder);
        app->CheckWriteState();
        files = {{102, vlm::textStyleFileBytes(app->TextStyles)},
                 {100, std::string(3000, 's')},
                 {99, std::string(400, 'b')},
                 {103, vlm::dialogStyleFileBytes(app->DialogStyles)},
                 {92, std::string(200, 'r')}};
        for (const auto& [entry, bytes] : files) app->SafeWriteFile(entry, bytes);
    }
    ~Library() {
        app.reset();
        std::filesystem::remove_all(folder);
    }
};

Library& library() {
    static Library l;
    return l;
}

void BM_CloseRewritesFlushed(benchmark::State& state) {
    Library& l = library();
    for (auto _ : state)
        for (const auto& [entry, bytes] : l.files) l.app->SafeWriteFile(entry, bytes);
    state.SetLabel("5 files: backup + folder, state byte, file, cleared byte flushed");
}
BENCHMARK(BM_CloseRewritesFlushed)->Unit(benchmark::kMillisecond);

void BM_CloseRewritesUnflushed(benchmark::State& state) {
    Library& l = library();
    for (auto _ : state)
        for (const auto& [entry, bytes] : l.files) {
            CFileA f;
            f.Open(l.app->FilePath(entry), CFileA::modeCreate | CFileA::modeReadWrite, 0);
            f.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        }
    state.SetLabel("the same bytes, no backup, no flush");
}
BENCHMARK(BM_CloseRewritesUnflushed)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Ours and the peer beside it in alternating turns.
    vlm::bench::runBenchmarksInTurns({"BM_CloseRewritesFlushed", "BM_CloseRewritesUnflushed"}, 5);
    benchmark::Shutdown();
    return 0;
}
