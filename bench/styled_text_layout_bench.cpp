// Time to lay out 1 MB of Arabic book text (UTF-16 characters, paragraphs of
// a few lines) into lines at a typical text-view width: the full layout that
// gives the line-start table after a resize or a load. Each figure is also
// printed as ms_per_MB (milliseconds per 2^20 characters). "Warm" layouts
// reuse what the engine and its style's face analysed and shaped before (a
// resize); "cold" ones start each time from a new engine and style (a book
// just opened). The texts are real: 1 MB drawn from the sample library's
// thousands of distinct words (their count is printed), and the sample
// library's own main texts (most of it the Quran with its marks). The peer,
// Qt's QTextLayout, lays out the same paragraphs at the same width.
#include "bench/benchmark_turns.h"
#include "bench/sample_words.h"
#include "text/core/dsp_formt.h"
#include "tools/builder/book_corpus.h"
#include "tools/builder/code_page.h"
#include "tools/builder/library_builder.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <chrono>

namespace {

constexpr int kCharacters = 1 << 20;

// 1 MB of text drawn from the sample library's thousands of distinct words.
int g_distinctWords = 0;
const QString& bookText() {
    static const QString text =
        vlm::bench::textFromWords(vlm::bench::sampleLibraryWords(), kCharacters, 20261214, &g_distinctWords);
    return text;
}

// The main texts of the sample library's books, as the library holds them.
const QString& sampleLibraryText() {
    static const QString text = [] {
        const vlm::builder::CodeTableArray table = vlm::builder::codePage1256();
        const vlm::builder::BookCorpus corpus = vlm::builder::sampleCorpus(vlm::builder::BuildOptions().samplesDir);
        QString out;
        for (const vlm::builder::CorpusBook& book : corpus.library)
            for (const char c : book.parts[vlm::builder::kMainText])
                out.append(QChar(table[static_cast<unsigned char>(c)]));
        return out;
    }();
    return text;
}

enum class Start { Warm, Cold, WholeRuns };

std::unique_ptr<CSTYLE> benchStyle(Start start) {
    auto style = std::make_unique<CSTYLE>();
    style->font = QFont(qEnvironmentVariable("VLM_BENCH_FONT", QStringLiteral("Amiri")));
    style->font.setPixelSize(22);
    style->cache = std::make_unique<vlm::ScriptCache>(style->font);
    style->height = style->cache->height();
    // Every run shaped whole, as before words were remembered: the reference.
    if (start == Start::WholeRuns) style->cache->setShapesByWord(false);
    return style;
}

std::unique_ptr<CDspFormt> benchEngine(const QString& text, Start start) {
    auto engine = std::make_unique<CDspFormt>(nullptr);
    engine->AddStyle(benchStyle(start));
    engine->SetPlainText(text);
    engine->m_rcText = QRect(0, 0, 700, 600);
    return engine;
}

void relayout(benchmark::State& state, const QString& text, Start start) {
    std::unique_ptr<CDspFormt> engine = benchEngine(text, start);
    int lines = 0;
    double milliseconds = 0;
    for (auto _ : state) {
        if (start == Start::Cold) {
            state.PauseTiming();
            engine = benchEngine(text, start);
            state.ResumeTiming();
        }
        const auto begin = std::chrono::steady_clock::now();
        engine->Relayout();
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        lines = engine->m_nLineCount;
    }
    state.counters["lines"] = lines;
    state.counters["characters"] = static_cast<double>(text.size());
    state.counters["ms_per_MB"] =
        milliseconds / static_cast<double>(state.iterations()) * kCharacters / static_cast<double>(text.size());
}

// The peer: each paragraph through QTextLayout, right to left, 700 pixels wide.
void qtLayout(benchmark::State& state, const QString& text) {
    QFont font(qEnvironmentVariable("VLM_BENCH_FONT", QStringLiteral("Amiri")));
    font.setPixelSize(22);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    int lines = 0;
    double milliseconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        lines = 0;
        for (const QString& p : paragraphs) {
            QTextLayout layout(p, font);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(700);
                ++lines;
            }
            layout.endLayout();
        }
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["lines"] = lines;
    state.counters["characters"] = static_cast<double>(text.size());
    state.counters["ms_per_MB"] =
        milliseconds / static_cast<double>(state.iterations()) * kCharacters / static_cast<double>(text.size());
}

void BM_RelayoutOneMegabyte(benchmark::State& state) { relayout(state, bookText(), Start::Warm); }
void BM_RelayoutOneMegabyteCold(benchmark::State& state) {
    relayout(state, bookText(), Start::Cold);
    state.counters["distinct_words"] = g_distinctWords;
}
void BM_RelayoutOneMegabyteWholeRuns(benchmark::State& state) { relayout(state, bookText(), Start::WholeRuns); }
void BM_QTextLayoutOneMegabyte(benchmark::State& state) {
    qtLayout(state, bookText());
    state.counters["distinct_words"] = g_distinctWords;
}
void BM_QTextLayoutSampleLibrary(benchmark::State& state) { qtLayout(state, sampleLibraryText()); }
void BM_RelayoutSampleLibrary(benchmark::State& state) { relayout(state, sampleLibraryText(), Start::Warm); }
void BM_RelayoutSampleLibraryCold(benchmark::State& state) { relayout(state, sampleLibraryText(), Start::Cold); }
void BM_RelayoutSampleLibraryWholeRuns(benchmark::State& state) {
    relayout(state, sampleLibraryText(), Start::WholeRuns);
}

BENCHMARK(BM_RelayoutOneMegabyte)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RelayoutOneMegabyteCold)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RelayoutOneMegabyteWholeRuns)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_QTextLayoutOneMegabyte)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RelayoutSampleLibrary)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RelayoutSampleLibraryCold)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RelayoutSampleLibraryWholeRuns)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_QTextLayoutSampleLibrary)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bookText();
    sampleLibraryText();
    benchmark::Initialize(&argc, argv);
    // Ours and QTextLayout on the same text in alternating turns.
    vlm::bench::runBenchmarksInTurns({"BM_RelayoutOneMegabyte", "BM_RelayoutOneMegabyteCold", "BM_RelayoutOneMegabyteWholeRuns",
                                      "BM_QTextLayoutOneMegabyte", "BM_RelayoutSampleLibrary", "BM_RelayoutSampleLibraryCold",
                                      "BM_RelayoutSampleLibraryWholeRuns", "BM_QTextLayoutSampleLibrary"},
                                     3);
    benchmark::Shutdown();
    return 0;
}
