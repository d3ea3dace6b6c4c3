// Time to lay out 1 MB of Arabic book text (UTF-16 characters, paragraphs of
// a few lines) into lines at a typical text-view width: the full layout that
// gives the line-start table after a resize or a load. Each figure is also
// printed as ms_per_MB (milliseconds per 2^20 characters). "Warm" layouts
// reuse what the engine and its style's face analysed and shaped before (a
// resize); "cold" ones start each time from a new engine and style (a book
// just opened). Besides generated
// text of a few common words, the sample library's own Arabic text (the main
// texts of its books, most of it the Quran with its marks) is laid out.
#include "text/core/dsp_formt.h"
#include "tools/builder/book_corpus.h"
#include "tools/builder/code_page.h"
#include "tools/builder/library_builder.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

#include <chrono>
#include <random>

namespace {

constexpr int kCharacters = 1 << 20;

const QString& bookText() {
    static const QString text = [] {
        const QStringList words = {
            u"بِسْمِ"_qs, u"اللَّهِ"_qs, u"الرَّحْمَنِ"_qs, u"قَالَ"_qs, u"حَدَّثَنَا"_qs, u"عَنْ"_qs, u"أَبِي"_qs,
            u"كتاب"_qs,   u"الصلاة"_qs,  u"باب"_qs,         u"في"_qs,   u"من"_qs,        u"إلى"_qs, u"الجزء"_qs,
            u"صفحة"_qs,   u"والله"_qs,   u"أعلم"_qs,        u"مسألة"_qs, u"لا"_qs,        u"الإمام"_qs, u"حديث"_qs,
            u"صحيح"_qs,   u"(1)"_qs,     u"123"_qs,         u"،"_qs,
        };
        std::mt19937 random(20261214);
        QString out;
        out.reserve(kCharacters + 64);
        int inParagraph = 0;
        while (out.size() < kCharacters) {
            out += words[static_cast<qsizetype>(random() % words.size())];
            // Paragraphs of 40 to 120 words.
            if (++inParagraph > 40 + static_cast<int>(random() % 80)) {
                out += QLatin1Char('\n');
                inParagraph = 0;
            } else {
                out += QLatin1Char(' ');
            }
        }
        out.truncate(kCharacters);
        return out;
    }();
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

void BM_RelayoutOneMegabyte(benchmark::State& state) { relayout(state, bookText(), Start::Warm); }
void BM_RelayoutOneMegabyteCold(benchmark::State& state) { relayout(state, bookText(), Start::Cold); }
void BM_RelayoutOneMegabyteWholeRuns(benchmark::State& state) { relayout(state, bookText(), Start::WholeRuns); }
void BM_RelayoutSampleLibrary(benchmark::State& state) { relayout(state, sampleLibraryText(), Start::Warm); }
void BM_RelayoutSampleLibraryCold(benchmark::State& state) { relayout(state, sampleLibraryText(), Start::Cold); }
void BM_RelayoutSampleLibraryWholeRuns(benchmark::State& state) {
    relayout(state, sampleLibraryText(), Start::WholeRuns);
}

BENCHMARK(BM_RelayoutOneMegabyte)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RelayoutOneMegabyteCold)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RelayoutOneMegabyteWholeRuns)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RelayoutSampleLibrary)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RelayoutSampleLibraryCold)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RelayoutSampleLibraryWholeRuns)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bookText();
    sampleLibraryText();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
